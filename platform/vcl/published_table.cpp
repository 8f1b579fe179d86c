/*
 * Looks up a form class's published fields and methods by name, and keeps the field names in the
 * order they were added.
 */
#include "vcl/published_table.h"

const TPublishedTable::FieldSetter* TPublishedTable::FindField(std::string_view name) const {
  auto found = fields_.find(std::string(name));
  return found == fields_.end() ? nullptr : &found->second;
}

const TPublishedTable::MethodBinder* TPublishedTable::FindMethod(std::string_view name) const {
  auto found = methods_.find(std::string(name));
  return found == methods_.end() ? nullptr : &found->second;
}

std::vector<std::string> TPublishedTable::FieldNames() const {
  return fieldOrder_;
}

void TPublishedTable::AddField(std::string name, FieldSetter setter) {
  // A duplicate name is listed again in FieldNames, but emplace keeps the first setter.
  fieldOrder_.push_back(name);
  fields_.emplace(std::move(name), std::move(setter));
}

void TPublishedTable::AddMethod(std::string name, MethodBinder binder) {
  methods_.emplace(std::move(name), std::move(binder));
}
