#pragma once
// Names parameterised cases after their `name` member.

#include <gtest/gtest.h>

#include <string>

namespace zod::fixtures {

struct CaseName {
  template <class Param>
  std::string operator()(const ::testing::TestParamInfo<Param>& param) const {
    return param.param.name;
  }
};

}  // namespace zod::fixtures
