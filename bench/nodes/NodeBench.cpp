// Frame cost of the scene graph: many nodes running actions through one director step, and
// the transform pass over deep and wide trees, on the null renderer.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "platform/actions/Actions.h"
#include "platform/base/Log.h"
#include "platform/director/Director.h"
#include "platform/render/NullRenderer.h"
#include "platform/scene/Node.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Sprite.h"

namespace {

using namespace mz;

constexpr float kFrame = 1.0f / 60.0f;

// With --benchmark_repetitions, the fastest run: the figure least disturbed by other work on a
// shared machine.
double fastest(const std::vector<double>& v) {
    return v.empty() ? 0 : *std::min_element(v.begin(), v.end());
}

void bootDirector() {
    setLogToStderr(false);
    Director& d = Director::shared();
    d.end();
    d.setRenderer(std::make_unique<NullRenderer>());
    d.setFrameSize({1136, 640});
    d.setDesignResolutionSize(568, 320, ResolutionPolicy::ShowAll);
    d.setContentScaleFactor(2);
}

// The kind of loop a scene's decorations run: move, turn, scale, fade, wait, call back.
RefPtr<Action> decorationLoop(int i, int* counter) {
    float d = 0.2f + static_cast<float>(i % 7) * 0.05f;
    return RepeatForever::create(Sequence::create({
        MoveBy::create(d, {10, 5}),
        Spawn::create({RotateBy::create(d, 30), ScaleTo::create(d, 1.2f)}),
        EaseInOut::create(MoveBy::create(d, {-10, -5}), 3),
        Spawn::create({RotateBy::create(d, -30), ScaleTo::create(d, 1.0f), FadeTo::create(d, 128)}),
        DelayTime::create(d / 2),
        CallFunc::create([counter] { ++*counter; }),
    }));
}

// A plain loop: move, turn, scale, wait, call back.
RefPtr<Action> plainLoop(int i, int* counter) {
    float d = 0.2f + static_cast<float>(i % 7) * 0.05f;
    return RepeatForever::create(Sequence::create({
        MoveBy::create(d, {10, 5}),
        RotateBy::create(d, 30),
        ScaleTo::create(d, 1.2f),
        MoveBy::create(d, {-10, -5}),
        RotateBy::create(d, -30),
        ScaleTo::create(d, 1.0f),
        DelayTime::create(d / 2),
        CallFunc::create([counter] { ++*counter; }),
    }));
}

// 10,000 sprites under one scene, each running its own loop; one iteration = one director
// frame (timers, actions, the draw visit). Argument 0: the plain loop, 1: the decoration mix.
void BM_MainLoop_10kNodesWithActions(benchmark::State& state) {
    bootDirector();
    const int n = 10000;
    const bool mix = state.range(0) != 0;
    auto scene = Scene::create();
    Director::shared().runWithScene(scene);
    int calls = 0;
    for (int i = 0; i < n; ++i) {
        auto node = Sprite::create();
        node->setPosition(static_cast<float>(i % 568), static_cast<float>((i / 568) % 320));
        scene->addChild(node);
        node->runAction(mix ? decorationLoop(i, &calls) : plainLoop(i, &calls));
    }
    Director::shared().mainLoop(kFrame);
    for (auto _ : state) Director::shared().mainLoop(kFrame);
    state.counters["nodes"] = n;
    state.counters["callbacks"] = calls;
    Director::shared().end();
}
BENCHMARK(BM_MainLoop_10kNodesWithActions)
    ->ArgName("mix")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->ComputeStatistics("min", fastest);

// The action step alone, without timers and drawing.
void BM_ActionManager_10kNodes(benchmark::State& state) {
    bootDirector();
    auto scene = Scene::create();
    Director::shared().runWithScene(scene);
    int calls = 0;
    for (int i = 0; i < 10000; ++i) {
        auto node = Node::create();
        scene->addChild(node);
        node->runAction(decorationLoop(i, &calls));
    }
    Director::shared().mainLoop(kFrame);
    for (auto _ : state) Director::shared().actionManager().update(kFrame);
    Director::shared().end();
}
BENCHMARK(BM_ActionManager_10kNodes)->Unit(benchmark::kMillisecond)->ComputeStatistics("min", fastest);

// Starting and finishing many short actions: the bookkeeping of adding and removing.
void BM_ActionManager_ShortLivedActions(benchmark::State& state) {
    bootDirector();
    auto scene = Scene::create();
    Director::shared().runWithScene(scene);
    std::vector<Node*> nodes;
    for (int i = 0; i < 1000; ++i) {
        auto node = Node::create();
        scene->addChild(node);
        nodes.push_back(node.get());
    }
    Director::shared().mainLoop(kFrame);
    for (auto _ : state) {
        for (Node* node : nodes)
            node->runAction(Sequence::create({MoveBy::create(kFrame, {1, 0}), Show::create()}));
        Director::shared().actionManager().update(kFrame);
        Director::shared().actionManager().update(kFrame);
    }
    state.SetItemsProcessed(state.iterations() * 1000);
    Director::shared().end();
}
BENCHMARK(BM_ActionManager_ShortLivedActions)
    ->Unit(benchmark::kMicrosecond)
    ->ComputeStatistics("min", fastest);

// A scene of 10,000 nodes with running actions leaves the stage: every node's actions are
// removed one target at a time.
void BM_CleanupOf10kNodesWithActions(benchmark::State& state) {
    bootDirector();
    int calls = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto scene = Scene::create();
        Director::shared().runWithScene(scene);
        for (int i = 0; i < 10000; ++i) {
            auto node = Node::create();
            scene->addChild(node);
            node->runAction(decorationLoop(i, &calls));
        }
        Director::shared().mainLoop(kFrame);
        state.ResumeTiming();
        Director::shared().end();
    }
}
BENCHMARK(BM_CleanupOf10kNodesWithActions)->Unit(benchmark::kMillisecond)->ComputeStatistics("min", fastest);

RefPtr<Node> transformed() {
    auto n = Node::create();
    n->setPosition(3, 2);
    n->setRotation(1);
    n->setScale(1.0001f);
    n->setContentSize({10, 10});
    n->setAnchorPoint({0.5f, 0.5f});
    return n;
}

// A chain `depth` deep; one iteration converts the leaf's transform to world space.
void BM_NodeToWorld_DeepChain(benchmark::State& state) {
    auto root = transformed();
    Node* leaf = root.get();
    for (int i = 0; i < state.range(0); ++i) {
        auto child = transformed();
        leaf->addChild(child);
        leaf = child.get();
    }
    for (auto _ : state) benchmark::DoNotOptimize(leaf->nodeToWorldTransform());
}
BENCHMARK(BM_NodeToWorld_DeepChain)->Arg(10)->Arg(100)->Arg(1000)->ComputeStatistics("min", fastest);

// A wide tree: 100 groups of 100 leaves (10,100 nodes); one iteration converts every node's
// transform to world space, each on its own as game code does it.
void BM_NodeToWorld_WideTree(benchmark::State& state) {
    auto root = transformed();
    std::vector<Node*> all;
    for (int g = 0; g < 100; ++g) {
        auto group = transformed();
        root->addChild(group);
        all.push_back(group.get());
        for (int l = 0; l < 100; ++l) {
            auto leaf = transformed();
            group->addChild(leaf);
            all.push_back(leaf.get());
        }
    }
    for (auto _ : state)
        for (Node* n : all) benchmark::DoNotOptimize(n->nodeToWorldTransform());
    state.SetItemsProcessed(state.iterations() * static_cast<long>(all.size()));
}
BENCHMARK(BM_NodeToWorld_WideTree)->Unit(benchmark::kMicrosecond)->ComputeStatistics("min", fastest);

// The draw visit over the same wide tree of sprites on the null renderer.
void BM_Visit_WideTreeNullRenderer(benchmark::State& state) {
    bootDirector();
    auto scene = Scene::create();
    for (int g = 0; g < 100; ++g) {
        auto group = transformed();
        scene->addChild(group);
        for (int l = 0; l < 100; ++l) {
            auto leaf = Sprite::create();
            leaf->setPosition(static_cast<float>(l), static_cast<float>(g));
            group->addChild(leaf);
        }
    }
    Director::shared().runWithScene(scene);
    Director::shared().mainLoop(kFrame);
    for (auto _ : state) Director::shared().drawScene();
    Director::shared().end();
}
BENCHMARK(BM_Visit_WideTreeNullRenderer)->Unit(benchmark::kMicrosecond)->ComputeStatistics("min", fastest);

}  // namespace

BENCHMARK_MAIN();
