#include "battle/display/message_line.h"

namespace zod::battle {

void MessageItem::printOn(console::Console& con) const {
  if (isNumber_) {
    con.printInteger(number_);
  } else {
    con.print(text_);
  }
}

void printMessage(console::Console& con, int row, std::initializer_list<MessageItem> items,
                  int padTo) {
  // One message is one statement: a key handler never lands between its items.
  const console::Console::HandlerHold hold(con);
  con.locate(row, 1);
  for (const MessageItem& item : items) item.printOn(con);
  con.padToColumn(padTo);
}

void clearMessageRow(console::Console& con, int row) {
  printMessage(con, row, {});
}

}  // namespace zod::battle
