/*
 * Construction appends the component to its owner's list. Destruction removes it there and clears
 * its children's owner pointers.
 */
#include "engine/component.h"

#include <algorithm>

namespace vantorex {

TComponent::TComponent(TComponent* owner) : owner_(owner) {
    if (owner_) owner_->components_.push_back(this);
}

TComponent::~TComponent() {
    for (TComponent* child : components_) child->owner_ = nullptr;
    if (owner_) std::erase(owner_->components_, this);
}

}  // namespace vantorex
