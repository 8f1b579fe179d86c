// The published members of a form class: its fields, filled with the described controls, and
// its methods, which the description's events name.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "rtl/exceptions.h"
#include "vcl/components.h"

class TCustomForm;

// The published fields and methods of a form class, by name.
class TPublishedTable {
 public:
  using FieldSetter = std::function<void(TCustomForm& form, TComponent* component)>;
  using MethodBinder = std::function<TNotifyEvent(TCustomForm& form)>;

  explicit TPublishedTable(std::string className) : className_(std::move(className)) {}
  const std::string& ClassName() const { return className_; }
  // Null when there is no such field or method.
  const FieldSetter* FindField(std::string_view name) const;
  const MethodBinder* FindMethod(std::string_view name) const;
  std::vector<std::string> FieldNames() const;

 protected:
  void AddField(std::string name, FieldSetter setter);
  void AddMethod(std::string name, MethodBinder binder);

 private:
  std::string className_;
  std::vector<std::string> fieldOrder_;
  std::unordered_map<std::string, FieldSetter> fields_;
  std::unordered_map<std::string, MethodBinder> methods_;
};

// The type-checked table of one form class:
//   TPublished<TForm1>("TForm1").Field("Edit1", &TForm1::Edit1).Method("Button1Click", ...)
template <class Form>
class TPublished : public TPublishedTable {
 public:
  using TPublishedTable::TPublishedTable;

  template <class Control>
  TPublished& Field(std::string name, Control* Form::*member) {
    const std::string fieldName = name;
    AddField(std::move(name), [member, fieldName](TCustomForm& form, TComponent* component) {
      auto* control = dynamic_cast<Control*>(component);
      if (control == nullptr) {
        throw Exception("Field " + fieldName + " has another class than the described control");
      }
      static_cast<Form&>(form).*member = control;
    });
    return *this;
  }

  TPublished& Method(std::string name, void (Form::*member)(TObject*)) {
    AddMethod(std::move(name),
              [member](TCustomForm& form) { return BindEvent(&static_cast<Form&>(form), member); });
    return *this;
  }
};
