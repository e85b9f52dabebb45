#include "menu/configuration/options.h"

namespace zeb {

std::string NextOptionValue(const OptionRow& row, std::string_view current) {
  if (row.kind == OptionKind::ListColumn) return current == "FREQ" ? "DATE" : "FREQ";
  return current == "ON" ? "OFF" : "ON";
}

bool InOptionArea(int buttonY, int x, int y) {
  return x > 47 && x < 278 && y > buttonY + 1 && y < buttonY + 15;
}

}  // namespace zeb
