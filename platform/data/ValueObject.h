#pragma once
// A Value that can travel as a platform object, e.g. the dictionary of a notification.

#include "platform/base/Ref.h"
#include "platform/base/RefPtr.h"
#include "platform/data/Value.h"

namespace mz {

class ValueObject : public Ref {
public:
    static RefPtr<ValueObject> create(Value v) {
        RefPtr<ValueObject> o(new ValueObject());
        o->value_ = std::move(v);
        return o;
    }
    const Value& value() const { return value_; }

private:
    ValueObject() = default;
    Value value_;
};

}  // namespace mz
