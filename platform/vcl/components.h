// TObject, TPersistent and TComponent: the root of the class library and component ownership.
// Implements: owned components destroyed with their owner (in reverse order of insertion),
// the component's Name and lookup of an owned component by name.
// Leaves out: streaming, notifications, design-time state, interfaces and RTTI of any kind.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

class TObject {
 public:
  TObject() = default;
  TObject(const TObject&) = delete;
  TObject& operator=(const TObject&) = delete;
  virtual ~TObject() = default;
};

class TPersistent : public TObject {};

// A bound handler taking the object that raised the event.
using TNotifyEvent = std::function<void(TObject* Sender)>;

template <class T>
TNotifyEvent BindEvent(T* object, void (T::*method)(TObject*)) {
  return [object, method](TObject* sender) { (object->*method)(sender); };
}

class TComponent : public TPersistent {
 public:
  explicit TComponent(TComponent* AOwner);
  ~TComponent() override;

  const std::string& Name() const { return name_; }
  virtual void SetName(const std::string& name);
  TComponent* Owner() const { return owner_; }
  int ComponentCount() const { return static_cast<int>(components_.size()); }
  TComponent* Components(int index) const { return components_.at(index); }
  // The owned component of that name, or null.
  TComponent* FindComponent(std::string_view name) const;

 protected:
  // Destroys the owned components, last inserted first.
  void DestroyComponents();

 private:
  void RemoveComponent(TComponent* component);

  TComponent* owner_ = nullptr;
  std::string name_;
  std::vector<TComponent*> components_;
};
