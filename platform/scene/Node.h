#pragma once
// The scene-graph node: a transform (position, anchor, scale, rotation), children ordered by
// z-order with stable insertion order, colour and opacity that cascade to children, and a
// lifecycle (enter, enter-transition-finished, exit-transition-started, exit) that the director
// drives. Nodes run actions and timers; both stop and are released on clean-up.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/base/Geometry.h"
#include "platform/base/Ref.h"
#include "platform/base/RefPtr.h"

namespace mz {

class Action;
class Renderer;
class Touch;

inline constexpr unsigned kRepeatForever = 0xFFFFFFFEu;
inline constexpr int kInvalidTag = -1;

class Node : public Ref {
public:
    static RefPtr<Node> create();
    virtual bool init() { return true; }

    // ---- tree
    virtual void addChild(Node* child);
    virtual void addChild(Node* child, int zOrder);
    virtual void addChild(Node* child, int zOrder, int tag);
    void removeFromParent() { removeFromParentAndCleanup(true); }
    void removeFromParentAndCleanup(bool cleanup);
    virtual void removeChild(Node* child, bool cleanup = true);
    void removeChildByTag(int tag, bool cleanup = true);
    void removeAllChildren() { removeAllChildrenWithCleanup(true); }
    virtual void removeAllChildrenWithCleanup(bool cleanup);
    virtual void reorderChild(Node* child, int zOrder);
    Node* getChildByTag(int tag) const;
    Node* getChildByName(const std::string& name) const;
    // Children in drawing order (z-order, then insertion order).
    const std::vector<Node*>& getChildren();
    std::size_t getChildrenCount() const { return children_.size(); }
    Node* getParent() const { return parent_; }

    int getZOrder() const { return zOrder_; }
    void setZOrder(int z);

    // ---- transform
    virtual void setPosition(const Vec2& p);
    void setPosition(float x, float y) { setPosition(Vec2{x, y}); }
    const Vec2& getPosition() const { return position_; }
    float getPositionX() const { return position_.x; }
    float getPositionY() const { return position_.y; }
    void setPositionX(float x) { setPosition(Vec2{x, position_.y}); }
    void setPositionY(float y) { setPosition(Vec2{position_.x, y}); }

    virtual void setAnchorPoint(const Vec2& a);
    const Vec2& getAnchorPoint() const { return anchorPoint_; }
    Vec2 getAnchorPointInPoints() const {
        return {anchorPoint_.x * contentSize_.width, anchorPoint_.y * contentSize_.height};
    }
    virtual void setContentSize(const Size& s);
    const Size& getContentSize() const { return contentSize_; }

    virtual void setScale(float s);
    virtual void setScaleX(float s);
    virtual void setScaleY(float s);
    float getScale() const { return scaleX_; }
    float getScaleX() const { return scaleX_; }
    float getScaleY() const { return scaleY_; }

    // Degrees, clockwise positive.
    virtual void setRotation(float degrees);
    float getRotation() const { return rotation_; }

    // When set (layers and scenes), the anchor point rotates and scales but does not shift the node.
    void ignoreAnchorPointForPosition(bool ignore);
    bool isIgnoreAnchorPointForPosition() const { return ignoreAnchor_; }

    virtual void setVisible(bool v) { visible_ = v; }
    bool isVisible() const { return visible_; }

    AffineTransform nodeToParentTransform() const;
    AffineTransform parentToNodeTransform() const { return nodeToParentTransform().inverted(); }
    AffineTransform nodeToWorldTransform() const;
    AffineTransform worldToNodeTransform() const { return nodeToWorldTransform().inverted(); }
    Vec2 convertToNodeSpace(const Vec2& world) const { return worldToNodeTransform().apply(world); }
    Vec2 convertToWorldSpace(const Vec2& local) const { return nodeToWorldTransform().apply(local); }
    // The same relative to the anchor point.
    Vec2 convertToNodeSpaceAR(const Vec2& world) const {
        return convertToNodeSpace(world) - getAnchorPointInPoints();
    }
    Vec2 convertToWorldSpaceAR(const Vec2& local) const {
        return convertToWorldSpace(local + getAnchorPointInPoints());
    }
    Vec2 convertTouchToNodeSpace(const Touch* touch) const;
    Vec2 convertTouchToNodeSpaceAR(const Touch* touch) const;
    // Content rectangle in the parent's coordinates.
    Rect boundingBox() const;

    // ---- identity
    void setTag(int tag) { tag_ = tag; }
    int getTag() const { return tag_; }
    void setName(const std::string& n) { name_ = n; }
    const std::string& getName() const { return name_; }
    // A free word for the game (play state, ready flags).
    void setUserData(std::intptr_t word) { userData_ = word; }
    std::intptr_t getUserData() const { return userData_; }
    // An owned object attached to the node.
    void setUserObject(Ref* object);
    Ref* getUserObject() const { return userObject_.get(); }

    // ---- colour and opacity (cascading: a child shows parent opacity x its own)
    virtual void setOpacity(std::uint8_t o);
    std::uint8_t getOpacity() const { return opacity_; }
    std::uint8_t getDisplayedOpacity() const { return displayedOpacity_; }
    virtual void setColor(const Color3B& c);
    const Color3B& getColor() const { return color_; }
    const Color3B& getDisplayedColor() const { return displayedColor_; }
    void setCascadeOpacityEnabled(bool on) {
        cascadeOpacity_ = on;
        updateDisplayedColor();
    }
    void setCascadeColorEnabled(bool on) {
        cascadeColor_ = on;
        updateDisplayedColor();
    }

    // ---- lifecycle
    virtual void onEnter();
    virtual void onEnterTransitionDidFinish();
    virtual void onExitTransitionDidStart();
    virtual void onExit();
    // Stops actions and timers of this node and its whole subtree.
    virtual void cleanup();
    bool isRunning() const { return running_; }

    // ---- actions
    Action* runAction(Action* action);
    template <typename A>
    A* runAction(const RefPtr<A>& action) {
        runAction(static_cast<Action*>(action.get()));
        return action.get();
    }
    void stopAllActions();
    void stopAction(Action* action);
    void stopActionByTag(int tag);
    Action* getActionByTag(int tag) const;
    unsigned numberOfRunningActions() const;

    // ---- timers (keys identify a timer for unscheduling; member functions key themselves)
    using TimerFunction = std::function<void(float)>;
    void schedule(const std::string& key, TimerFunction fn, float interval = 0,
                  unsigned repeat = kRepeatForever, float delay = 0);
    void unschedule(const std::string& key);
    bool isScheduled(const std::string& key) const;
    template <typename T>
    void schedule(void (T::*method)(float), float interval = 0, unsigned repeat = kRepeatForever,
                  float delay = 0) {
        T* self = static_cast<T*>(this);
        schedule(
            methodKey(method), [self, method](float dt) { (self->*method)(dt); }, interval, repeat, delay);
    }
    template <typename T>
    void scheduleOnce(void (T::*method)(float), float delay) {
        schedule(method, 0, 0, delay);
    }
    template <typename T>
    void unschedule(void (T::*method)(float)) {
        unschedule(methodKey(method));
    }
    template <typename T>
    bool isScheduled(void (T::*method)(float)) const {
        return isScheduled(methodKey(method));
    }
    // Calls update(dt) every frame.
    void scheduleUpdate();
    void unscheduleUpdate();
    virtual void update(float) {}
    void unscheduleAllSelectors();
    void pauseSchedulerAndActions();
    void resumeSchedulerAndActions();

    // ---- drawing
    // Draws this subtree: children with negative z first, then this node, then the rest.
    virtual void visit(Renderer& renderer, const AffineTransform& parentToWorld);
    virtual void draw(Renderer&, const AffineTransform& /*nodeToWorld*/) {}
    // The rectangle, in the space nodeToWorld maps to, of the pixels this node draws itself (not
    // its children); none for a node that draws nothing. Layout checks and tree dumps read it.
    virtual std::optional<Rect> drawnBox(const AffineTransform& /*nodeToWorld*/) const {
        return std::nullopt;
    }

    // Class name used by tree dumps (the headless host's "tree" event).
    virtual const char* className() const { return "Node"; }

    template <typename M>
    static std::string methodKey(M method) {
        return std::string(reinterpret_cast<const char*>(&method), sizeof(method));
    }

protected:
    Node();
    ~Node() override;

    void sortChildrenIfNeeded();
    virtual void updateDisplayedColor();
    // Parent opacity/colour as this node's children should see them.
    std::uint8_t displayedOpacityForChildren() const {
        return cascadeOpacity_ ? displayedOpacity_ : std::uint8_t{255};
    }

    std::vector<Node*> children_;  // each retained
    Node* parent_ = nullptr;
    bool childrenDirty_ = false;

private:
    void insertChild(Node* child, int z);
    void detachChild(Node* child, std::size_t index, bool cleanup);

    Vec2 position_;
    Vec2 anchorPoint_;
    Size contentSize_;
    float scaleX_ = 1, scaleY_ = 1;
    float rotation_ = 0;
    bool ignoreAnchor_ = false;
    bool visible_ = true;
    bool running_ = false;
    int zOrder_ = 0;
    unsigned orderOfArrival_ = 0;
    int tag_ = kInvalidTag;
    std::string name_;
    std::intptr_t userData_ = 0;
    RefPtr<Ref> userObject_;
    std::uint8_t opacity_ = 255, displayedOpacity_ = 255;
    Color3B color_, displayedColor_;
    bool cascadeOpacity_ = true, cascadeColor_ = false;
};

}  // namespace mz
