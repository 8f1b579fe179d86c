// TObject, TPersistent and TComponent: the root of the class library and component ownership.
// Implements: owned components destroyed with their owner (in reverse order of insertion),
// the component's Name, lookup of an owned component by name and the loading state.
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

  // True while the form loader reads the component's description: from its creation (a
  // component created by a loading owner is loading too) until Loaded. Work that depends on
  // several properties waits for Loaded.
  bool Loading() const { return loading_; }
  // The form loader marks the root of a description loading before it reads it.
  void BeginLoading() { loading_ = true; }
  // Runs once the whole description has been read; ends loading.
  virtual void Loaded() { loading_ = false; }

 protected:
  // Destroys the owned components, last inserted first.
  void DestroyComponents();

 private:
  void RemoveComponent(TComponent* component);

  TComponent* owner_ = nullptr;
  std::string name_;
  std::vector<TComponent*> components_;
  bool loading_;
};
