/*
 * Keeps the ownership tree: a component enters its owner's list when constructed and leaves it
 * when destroyed.
 */
#include "ui/vcl/classes.h"

#include <algorithm>

TComponent::TComponent(TComponent* Owner) : owner_(Owner) {
  if (owner_ != nullptr) owner_->components_.push_back(this);
}

TComponent::~TComponent() {
  DestroyComponents();
  if (owner_ != nullptr) std::erase(owner_->components_, this);
}

// Each deleted component erases itself from the list, so back() is read anew every time and the
// loop ends.
void TComponent::DestroyComponents() {
  while (!components_.empty()) delete components_.back();
}
