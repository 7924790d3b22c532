/*
 * Walks a BattleRecord and hands each field by reference, with a FieldName, to the visitor's
 * overload for its type. The order of the calls is the file layout: no tags stand between the
 * fields, so moving, adding or dropping a call shifts everything after it and makes existing files
 * unreadable under the same version. The walk cannot be stopped from inside, so a visitor that
 * meets a fault must itself ignore the calls that follow.
 */
#pragma once
// One list of the record's stored fields, in file order, walked by the encoder and the decoder
// alike so that the two can never disagree.

#include <cstddef>
#include <string>

#include "common/record/battle_record.h"

namespace zod::record::detail {

// A field's name for messages, built only when one is needed: base[i][j].member.
struct FieldName {
  // Only the pointer is kept, so the characters must outlive the FieldName; the calls below pass
  // string literals. A negative index or a null member means that the part is absent.
  const char* base;
  int i = -1;
  int j = -1;
  const char* member = nullptr;

  // For example {"ships", 3, -1, "speed"} gives "ships[3].speed", and {"lossTally", 1, 2} gives
  // "lossTally[1][2]".
  std::string text() const {
    std::string s = base;
    if (i >= 0) s += "[" + std::to_string(i) + "]";
    if (j >= 0) s += "[" + std::to_string(j) + "]";
    if (member) s += std::string(".") + member;
    return s;
  }
};

// The table's own size sets the number of elements, so entry 0 is stored even where the game
// counts from 1. Changing a table's size changes the file format.
template <class Table, class Visitor>
void visitTable(Table& table, const char* name, Visitor& v) {
  for (std::size_t i = 0; i < table.size(); ++i)
    v.field(table[i], FieldName{name, static_cast<int>(i)});
}

// The second index runs fastest: [0][0], [0][1], [0][2], then [1][0].
template <class Table, class Visitor>
void visitTable2(Table& table, const char* name, Visitor& v) {
  for (std::size_t i = 0; i < table.size(); ++i) {
    for (std::size_t j = 0; j < table[i].size(); ++j) {
      v.field(table[i][j], FieldName{name, static_cast<int>(i), static_cast<int>(j)});
    }
  }
}

// Record is BattleRecord or const BattleRecord; Visitor has field(int16/float/string&, FieldName).
template <class Record, class Visitor>
void visitRecordFields(Record& r, Visitor& v) {
  for (std::size_t n = 0; n < r.ships.size(); ++n) {
    // The reference is const when Record is const, so one body serves both the encoder, which
    // reads, and the decoder, which assigns.
    auto& s = r.ships[n];
    const int i = static_cast<int>(n);
    v.field(s.strength, FieldName{"ships", i, -1, "strength"});
    v.field(s.endurance, FieldName{"ships", i, -1, "endurance"});
    v.field(s.speed, FieldName{"ships", i, -1, "speed"});
    v.field(s.heading, FieldName{"ships", i, -1, "heading"});
    v.field(s.rakedBy, FieldName{"ships", i, -1, "rakedBy"});
    v.field(s.posX, FieldName{"ships", i, -1, "posX"});
    v.field(s.posY, FieldName{"ships", i, -1, "posY"});
    v.field(s.backWaterTurns, FieldName{"ships", i, -1, "backWaterTurns"});
    v.field(s.grappled, FieldName{"ships", i, -1, "grappled"});
    v.field(s.side, FieldName{"ships", i, -1, "side"});
    v.field(s.commandPoints, FieldName{"ships", i, -1, "commandPoints"});
    v.field(s.bowX, FieldName{"ships", i, -1, "bowX"});
    v.field(s.bowY, FieldName{"ships", i, -1, "bowY"});
    v.field(s.marines, FieldName{"ships", i, -1, "marines"});
    v.field(s.rowers, FieldName{"ships", i, -1, "rowers"});
  }
  visitTable2(r.sideAttribute, "sideAttribute", v);
  v.field(r.speedOfPlay, FieldName{"speedOfPlay"});
  v.field(r.soundLevel, FieldName{"soundLevel"});
  v.field(r.backgroundColour, FieldName{"backgroundColour"});
  v.field(r.paletteNumber, FieldName{"paletteNumber"});
  // Texts are the only fields of varying length, so from here on a field's byte position depends
  // on the record's contents.
  visitTable(r.fateName, "fateName", v);
  visitTable(r.speedName, "speedName", v);
  visitTable(r.sideName, "sideName", v);
  visitTable(r.headingAngle, "headingAngle", v);
  visitTable(r.fatigueRate, "fatigueRate", v);
  visitTable(r.spriteOffsetX, "spriteOffsetX", v);
  visitTable(r.spriteOffsetY, "spriteOffsetY", v);
  visitTable(r.sideScore, "sideScore", v);
  visitTable(r.fleetSize, "fleetSize", v);
  visitTable2(r.lossTally, "lossTally", v);
  v.field(r.mapWidth, FieldName{"mapWidth"});
  v.field(r.mapHeight, FieldName{"mapHeight"});
  v.field(r.weakThreshold, FieldName{"weakThreshold"});
  // The two counts do not shorten the tables below, which are stored whole whatever the counts
  // say.
  v.field(r.coastPointCount, FieldName{"coastPointCount"});
  v.field(r.landFillCount, FieldName{"landFillCount"});
  visitTable(r.coastX, "coastX", v);
  visitTable(r.coastY, "coastY", v);
  visitTable(r.landFillX, "landFillX", v);
  visitTable(r.landFillY, "landFillY", v);
  v.field(r.commandPointsPerStep, FieldName{"commandPointsPerStep"});
  v.field(r.viewX, FieldName{"viewX"});
  v.field(r.viewY, FieldName{"viewY"});
  v.field(r.scenarioTitle, FieldName{"scenarioTitle"});
  v.field(r.scenarioNumber, FieldName{"scenarioNumber"});
  v.field(r.difficulty, FieldName{"difficulty"});
  v.field(r.campaignStage, FieldName{"campaignStage"});
}

}  // namespace zod::record::detail
