/*
 * Keeps component ownership. A component joins its owner's list when it is constructed. On
 * destruction it first destroys its own components, then leaves the owner's list.
 * DestroyComponents pops each child before deleting it, so the child never searches a list it is
 * no longer in.
 */
#include "vcl/components.h"

#include <algorithm>

TComponent::TComponent(TComponent* AOwner)
    : owner_(AOwner), loading_(AOwner != nullptr && AOwner->loading_) {
  // A loading owner makes its new component loading too; a component with no owner starts out not
  // loading.
  if (owner_ != nullptr) owner_->components_.push_back(this);
}

TComponent::~TComponent() {
  DestroyComponents();
  if (owner_ != nullptr) owner_->RemoveComponent(this);
}

void TComponent::SetName(const std::string& name) {
  name_ = name;
}

TComponent* TComponent::FindComponent(std::string_view name) const {
  for (TComponent* component : components_) {
    if (component->name_ == name) return component;
  }
  return nullptr;
}

void TComponent::DestroyComponents() {
  while (!components_.empty()) {
    TComponent* last = components_.back();
    components_.pop_back();
    // The child was already popped, so clearing owner_ stops its destructor from calling
    // RemoveComponent on this list.
    last->owner_ = nullptr;
    delete last;
  }
}

void TComponent::RemoveComponent(TComponent* component) {
  auto found = std::find(components_.begin(), components_.end(), component);
  if (found != components_.end()) components_.erase(found);
}
