// Reference figures computed by independent implementations and kept in
// tests/data: one line per case, its name, the count of values and the
// values.
#pragma once

#include <fstream>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "drive.h"

namespace mdstest {

using ReferenceCases = std::map<std::string, std::vector<double>>;

inline ReferenceCases readReference(const std::string& path) {
  std::ifstream in(path);
  if (!in) throw std::runtime_error("cannot read " + path);
  ReferenceCases cases;
  std::string name;
  std::size_t count = 0;
  while (in >> name >> count) {
    std::vector<double>& v = cases[name];
    v.resize(count);
    for (double& x : v) in >> x;
  }
  return cases;
}

// The cases of a file of tests/data, read once.
inline const ReferenceCases& referenceCases(const std::string& file) {
  static std::map<std::string, ReferenceCases> read;
  auto it = read.find(file);
  if (it == read.end()) it = read.emplace(file, readReference(dataFile(file))).first;
  return it->second;
}

// One case of such a file; one the file does not hold ends the test with an
// exception.
inline const std::vector<double>& referenceCase(const std::string& file, const std::string& name) {
  const ReferenceCases& cases = referenceCases(file);
  auto it = cases.find(name);
  if (it == cases.end()) throw std::runtime_error("no reference " + name + " in " + file);
  return it->second;
}

}  // namespace mdstest
