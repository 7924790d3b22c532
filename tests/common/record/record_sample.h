#pragma once
// A well-formed battle record in mid-battle, every field set to a value of its own.

#include "common/record/battle_record.h"

namespace zod::record {

BattleRecord sampleRecord();

}  // namespace zod::record
