#pragma once
// A fresh, empty directory for one test, removed afterwards.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/test_support.h"

namespace zod::files {

class TempDirTest : public ::testing::Test {
 protected:
  void SetUp() override { dir_ = fixtures::freshTestDir("zod_files"); }

  // Names of the files in the directory, sorted.
  std::vector<std::string> listing() const {
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(dir_)) {
      names.push_back(e.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
  }
  void put(const std::string& name, const std::string& contents) const;
  std::string get(const std::string& name) const;

  std::filesystem::path dir_;
};

}  // namespace zod::files
