// The form loader: from a description tree (form_stream.h) to a live form.
// Implements: creation of each control by class name through a class registry, property
// setting with clear errors for unknown classes, properties and values, storing each control
// in the form's published field of its name and binding events to published methods by name.
// Events are bound only after the whole description is read, so loading raises none.
// Leaves out: inherited and inline descriptions, collections, frames, ancestors' streams.
#pragma once

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <limits>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "formstream/form_stream.h"
#include "vcl/components.h"
#include "vcl/graphics.h"
#include "vcl/published_table.h"

class TCustomForm;
class TControl;

// A property value that its property cannot take; the loader adds the control that it was for.
class EInvalidPropertyValue : public Exception {
 public:
  EInvalidPropertyValue(std::string property, std::string detail)
      : Exception("Invalid value of property " + property + ": " + detail),
        property_(std::move(property)),
        detail_(std::move(detail)) {}
  const std::string& Property() const { return property_; }
  // "expected an integer", "expected an integer from 0 to 2147483647, not -1", ...
  const std::string& Detail() const { return detail_; }

 private:
  std::string property_;
  std::string detail_;
};

// Reads property values of one description for the controls, and collects the event bindings
// that are made once the description has been read.
class TFormReader {
 public:
  TFormReader(TCustomForm& form, const TPublishedTable& table) : form_(form), table_(table) {}

  // A whole number from `min` to `max`; anything outside is an invalid value, never wrapped:
  // Left = 9999999999 -> "expected an integer from -2147483648 to 2147483647, not 9999999999".
  static int Integer(const FormProperty& property, int min = std::numeric_limits<int>::min(),
                     int max = std::numeric_limits<int>::max());
  static bool Boolean(const FormProperty& property);
  static std::string String(const FormProperty& property);
  static std::string Ident(const FormProperty& property);
  static TColor Color(const FormProperty& property);
  static const std::vector<std::string>& Set(const FormProperty& property);
  // A set of named bits: [fsBold, fsItalic] with {{"fsBold", 1}, {"fsItalic", 2}} -> 3.
  // Any other element is an invalid value.
  static unsigned SetFlags(const FormProperty& property,
                           std::initializer_list<std::pair<std::string_view, unsigned>> bits);
  // One of named values: bsSingle with {{"bsDialog", 3}, {"bsSingle", 1}} -> 1. Any other
  // identifier is an invalid value.
  static unsigned Enumerated(const FormProperty& property,
                             std::initializer_list<std::pair<std::string_view, unsigned>> values);
  static std::string Binary(const FormProperty& property);
  // Raises EInvalidPropertyValue naming the property and what its value should have been.
  [[noreturn]] static void InvalidValue(const FormProperty& property, std::string_view expected);

  // Binds `event` to the published method that the property names, after loading.
  void BindEvent(const FormProperty& property, TNotifyEvent& event);
  void BindDeferredEvents();

 private:
  TCustomForm& form_;
  const TPublishedTable& table_;
  std::vector<std::pair<TNotifyEvent*, const TPublishedTable::MethodBinder*>> events_;
};

using TControlFactory = std::function<TControl*(TComponent* owner)>;

// The classes that descriptions can name: TLabel, TEdit, TPanel, TButton, and those registered.
void RegisterControlClass(const std::string& className, TControlFactory factory);

// Builds `form` from the description tree. Raises Exception for an unknown class or property,
// a value of the wrong kind or out of its property's range (naming property, control and value), a
// root of another class, or a published field left without control.
void LoadFormObject(TCustomForm& form, const FormObject& root, const TPublishedTable& table);
// The same from the bytes of a binary stream.
void LoadFormBytes(TCustomForm& form, std::span<const std::uint8_t> bytes,
                   const TPublishedTable& table);
