// Builds the values of form-description trees that the stream and loader tests expect.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "formstream/form_stream.h"

// A default FormValue with only its type set; the helpers below fill one payload field on top of
// it.
inline FormValue makeOf(FormValueType type) {
  FormValue value;
  value.type = type;
  return value;
}

// Int32 is only the default: passing another integer type keeps that type with the same value.
inline FormValue makeInt(std::int64_t v, FormValueType type = FormValueType::Int32) {
  FormValue value = makeOf(type);
  value.integer = v;
  return value;
}

inline FormValue makeReal(FormValueType type, long double r) {
  FormValue value = makeOf(type);
  value.real = r;
  return value;
}

// Any of the string types, Ident or Binary.
inline FormValue makeText(FormValueType type, std::string s) {
  FormValue value = makeOf(type);
  value.text = std::move(s);
  return value;
}

inline FormValue makeString(std::string s) {
  return makeText(FormValueType::String, std::move(s));
}

inline FormValue makeIdent(std::string s) {
  return makeText(FormValueType::Ident, std::move(s));
}

// True and False carry no payload; the type alone is the value.
inline FormValue makeBool(bool b) {
  return makeOf(b ? FormValueType::True : FormValueType::False);
}

// The elements are kept in the order given, and an empty vector gives an empty set.
inline FormValue makeSet(std::vector<std::string> elements) {
  FormValue value = makeOf(FormValueType::Set);
  value.set = std::move(elements);
  return value;
}
