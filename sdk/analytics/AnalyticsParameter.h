#pragma once
#include <string>
#include <variant>

namespace sdk {

// One parameter of an analytics event: a name and a text, whole-number or decimal value.
struct AnalyticsParameter {
  std::string name;
  std::variant<std::string, long long, double> value;

  AnalyticsParameter(std::string n, std::string v) : name(std::move(n)), value(std::move(v)) {}
  AnalyticsParameter(std::string n, const char* v) : name(std::move(n)), value(std::string(v)) {}
  AnalyticsParameter(std::string n, long long v) : name(std::move(n)), value(v) {}
  AnalyticsParameter(std::string n, double v) : name(std::move(n)), value(v) {}
};

}  // namespace sdk
