// Reference figures computed by independent implementations and kept in
// tests/data: one line per case, its name, the count of values and the
// values.
#pragma once

#include <fstream>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

namespace mdstest {

inline std::map<std::string, std::vector<double>> readReference(const std::string& path) {
  std::ifstream in(path);
  if (!in) throw std::runtime_error("cannot read " + path);
  std::map<std::string, std::vector<double>> cases;
  std::string name;
  std::size_t count = 0;
  while (in >> name >> count) {
    std::vector<double>& v = cases[name];
    v.resize(count);
    for (double& x : v) in >> x;
  }
  return cases;
}

}  // namespace mdstest
