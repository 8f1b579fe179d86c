/*
 * Turns a form description tree into live controls on an existing form. LoadFormObject runs a
 * fresh Loader, which names the root form and calls BeginLoading. It then applies the root's
 * properties through each control's SetProperty, with a TFormReader converting the values, and
 * creates the children recursively from the class registry. Event properties only record bindings
 * in the reader; once the published fields are checked and Loaded has run on the controls, the
 * reader turns them into handlers. Conversion failures raise EInvalidPropertyValue, which
 * setProperties rethrows as an Exception naming the control.
 */
#include "vcl/form_loader.h"

#include <algorithm>
#include <unordered_map>
#include <unordered_set>

#include "rtl/exceptions.h"

#include "vcl/extctrls.h"
#include "vcl/forms.h"
#include "vcl/stdctrls.h"

void TFormReader::InvalidValue(const FormProperty& property, std::string_view expected) {
  throw EInvalidPropertyValue(property.name, "expected " + std::string(expected));
}

int TFormReader::Integer(const FormProperty& property, int min, int max) {
  if (!property.value.isInteger()) InvalidValue(property, "an integer");
  const std::int64_t value = property.value.integer;
  // The check is made on the 64-bit value before the cast, so 9999999999 is reported rather than
  // wrapped; the default bounds make this the plain int range.
  if (value < min || value > max) {
    throw EInvalidPropertyValue(property.name, "expected an integer from " + std::to_string(min) +
                                                   " to " + std::to_string(max) + ", not " +
                                                   std::to_string(value));
  }
  return static_cast<int>(value);
}

bool TFormReader::Boolean(const FormProperty& property) {
  if (property.value.type == FormValueType::True) return true;
  if (property.value.type == FormValueType::False) return false;
  // Any other value type ends here, including a string that reads True; InvalidValue never
  // returns.
  InvalidValue(property, "True or False");
}

std::string TFormReader::String(const FormProperty& property) {
  if (!property.value.isString()) InvalidValue(property, "a string");
  return property.value.text;
}

std::string TFormReader::Ident(const FormProperty& property) {
  if (property.value.type != FormValueType::Ident) InvalidValue(property, "an identifier");
  return property.value.text;
}

TColor TFormReader::Color(const FormProperty& property) {
  // An integer colour goes through Integer, so it must fit an int. An identifier is looked up by
  // ColorFromIdent, and an unknown one falls through to the error.
  if (property.value.isInteger()) return Integer(property);
  if (property.value.type == FormValueType::Ident) {
    if (auto color = ColorFromIdent(property.value.text)) return *color;
  }
  InvalidValue(property, "a colour");
}

const std::vector<std::string>& TFormReader::Set(const FormProperty& property) {
  if (property.value.type != FormValueType::Set) InvalidValue(property, "a set");
  return property.value.set;
}

unsigned TFormReader::SetFlags(const FormProperty& property,
                               std::initializer_list<std::pair<std::string_view, unsigned>> bits) {
  unsigned flags = 0;
  for (const std::string& element : Set(property)) {
    const auto* bit = std::find_if(bits.begin(), bits.end(),
                                   [&](const auto& named) { return named.first == element; });
    // For bits fsBold and fsItalic, an unknown element yields "expected a set of fsBold,
    // fsItalic". A repeated element just ORs the same bit again, and an empty set gives 0.
    if (bit == bits.end()) {
      std::string expected = "a set of";
      for (const auto& named : bits) {
        expected += (&named == bits.begin() ? " " : ", ") + std::string(named.first);
      }
      InvalidValue(property, expected);
    }
    flags |= bit->second;
  }
  return flags;
}

unsigned TFormReader::Enumerated(
    const FormProperty& property,
    std::initializer_list<std::pair<std::string_view, unsigned>> values) {
  const std::string ident = Ident(property);
  const auto* value = std::find_if(values.begin(), values.end(),
                                   [&](const auto& named) { return named.first == ident; });
  if (value == values.end()) {
    std::string expected;
    for (const auto* named = values.begin(); named != values.end(); ++named) {
      // For bsDialog, bsSingle and bsSizeable the message reads "bsDialog, bsSingle or
      // bsSizeable"; a single name gets no separator.
      if (named != values.begin()) expected += named + 1 == values.end() ? " or " : ", ";
      expected += named->first;
    }
    InvalidValue(property, expected);
  }
  return value->second;
}

std::string TFormReader::Binary(const FormProperty& property) {
  if (property.value.type != FormValueType::Binary) InvalidValue(property, "binary data");
  return std::string(property.value.binary());
}

void TFormReader::BindEvent(const FormProperty& property, TNotifyEvent& event) {
  const std::string method = Ident(property);
  const TPublishedTable::MethodBinder* binder = table_.FindMethod(method);
  // The method name is resolved now, so a missing published method fails the load, but the handler
  // itself is only made in BindDeferredEvents.
  if (binder == nullptr) {
    throw Exception("Method " + method + " of " + property.name + " is not a published method of " +
                    table_.ClassName());
  }
  events_.emplace_back(&event, binder);
}

void TFormReader::BindDeferredEvents() {
  // Each binder builds the handler for this form; clearing the list makes a second call do
  // nothing.
  for (auto& [event, binder] : events_) *event = (*binder)(form_);
  events_.clear();
}

namespace {

std::unordered_map<std::string, TControlFactory>& classRegistry() {
  // This is a function-local static built on first use, so RegisterControlClass works before any
  // load. A later registration under the same name, a built-in one included, replaces the entry.
  static std::unordered_map<std::string, TControlFactory> registry{
      {"TLabel", [](TComponent* owner) -> TControl* { return new TLabel(owner); }},
      {"TEdit", [](TComponent* owner) -> TControl* { return new TEdit(owner); }},
      {"TPanel", [](TComponent* owner) -> TControl* { return new TPanel(owner); }},
      {"TButton", [](TComponent* owner) -> TControl* { return new TButton(owner); }},
  };
  return registry;
}

class Loader {
 public:
  Loader(TCustomForm& form, const TPublishedTable& table)
      : form_(form), table_(table), reader_(form, table) {}

  void load(const FormObject& root) {
    if (root.className != table_.ClassName()) {
      throw Exception("The form description is of class " + root.className + ", not " +
                      table_.ClassName());
    }
    form_.SetName(root.name);
    form_.BeginLoading();
    setProperties(form_, root);
    loadChildren(form_, root);
    // This check runs only after every child is created, because a field's control may sit at any
    // depth of the tree.
    for (const std::string& field : table_.FieldNames()) {
      if (assigned_.count(field) == 0) {
        throw Exception("The form description has no component for the field " + field + " of " +
                        table_.ClassName());
      }
    }
    // Loaded runs on controls in creation order, parents before their children, and then on the
    // form; events are bound last, so no handler is attached while Loaded runs.
    for (TControl* control : created_) control->Loaded();
    form_.Loaded();
    reader_.BindDeferredEvents();
  }

 private:
  void setProperties(TControl& control, const FormObject& object) {
    for (const FormProperty& property : object.properties) {
      bool known = false;
      try {
        known = control.SetProperty(property, reader_);
      } catch (const EInvalidPropertyValue& e) {
        throw Exception("Invalid value of property " + e.Property() + " of " + object.name + " (" +
                        object.className + "): " + e.Detail());
      }
      if (!known) {
        throw Exception("Unknown property " + property.name + " of " + object.name + " (" +
                        object.className + ")");
      }
    }
  }

  void loadChildren(TWinControl& parent, const FormObject& object) {
    for (const FormObject& child : object.children) {
      auto& registry = classRegistry();
      auto factory = registry.find(child.className);
      if (factory == registry.end()) {
        throw Exception("Unknown class " + child.className + " of " + child.name);
      }
      // An empty name is rejected, and so is one the form's FindComponent already finds, such as a
      // second Button1; either way the control is never made.
      if (child.name.empty() || form_.FindComponent(child.name) != nullptr) {
        throw Exception("A " + child.className + " needs a name of its own, not '" + child.name +
                        "'");
      }
      // Owned by the form from here on, and loading as its owner is, until Loaded.
      TControl* control = factory->second(&form_);
      control->SetName(child.name);
      control->SetParent(&parent);
      created_.push_back(control);
      setProperties(*control, child);
      // A control without a published field is loaded all the same; only controls with one count
      // towards the field check in load.
      if (const TPublishedTable::FieldSetter* setter = table_.FindField(child.name)) {
        (*setter)(form_, control);
        assigned_.insert(child.name);
      }
      if (!child.children.empty()) {
        // Child objects need a TWinControl parent; this check comes after the control's own
        // properties were set.
        auto* container = dynamic_cast<TWinControl*>(control);
        if (container == nullptr) {
          throw Exception(child.name + " (" + child.className + ") cannot hold controls");
        }
        loadChildren(*container, child);
      }
    }
  }

  TCustomForm& form_;
  const TPublishedTable& table_;
  TFormReader reader_;
  std::vector<TControl*> created_;
  std::unordered_set<std::string> assigned_;
};

}  // namespace

void RegisterControlClass(const std::string& className, TControlFactory factory) {
  classRegistry()[className] = std::move(factory);
}

void LoadFormObject(TCustomForm& form, const FormObject& root, const TPublishedTable& table) {
  // Each call gets a fresh Loader, so the created controls and assigned fields never carry over
  // between loads.
  Loader(form, table).load(root);
}

void LoadFormBytes(TCustomForm& form, std::span<const std::uint8_t> bytes,
                   const TPublishedTable& table) {
  LoadFormObject(form, ReadFormStreamInPlace(bytes), table);
}
