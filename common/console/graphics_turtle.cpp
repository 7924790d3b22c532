// Turtle strings (BASIC's DRAW): the whole string is read first and drawn only when all of it is
// well formed, so a bad string leaves the screen and the pen as they were.
//
// Commands: U D L R E F G H [n] step (default 1); M x,y to a point, M+x,y / M-x,y a step;
// B prefix: move without drawing; N prefix: come back after the move; C n colour; S n scale in
// quarters; A n right angles; TA n degrees; P fill,border paints at the pen. Blanks and ';' are
// ignored. Variables (=name;, X) have no place outside BASIC and count as malformed.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <optional>
#include <string_view>
#include <vector>

#include "common/console/graphics.h"
#include "common/console/graphics_internal.h"

namespace zod::console {

namespace {

enum class OpKind : std::uint8_t { MoveTo, Step, Colour, Scale, Angle, Paint };

struct Op {
  OpKind kind;
  int a = 0;
  int b = 0;
  bool plot = true;
  bool comeBack = false;
};

class Reader {
 public:
  explicit Reader(std::string_view text) : text_(text) {}

  char peek() const { return pos_ < text_.size() ? text_[pos_] : '\0'; }
  bool atEnd() const { return pos_ >= text_.size(); }
  void advance() { ++pos_; }
  char skipBlanks() {
    while (peek() == ' ') ++pos_;
    return peek();
  }
  // The next character after blanks, consumed; '\0' at the end.
  char next() {
    const char c = skipBlanks();
    if (!atEnd()) ++pos_;
    return c;
  }

  // A number: optional sign, then digits (blanks between digits are skipped, as BASIC does).
  // Without digits, `fallback` is taken unless a sign was given.
  std::optional<int> number(std::optional<int> fallback = {}) {
    char c = skipBlanks();
    const bool negative = c == '-';
    if (c == '+' || c == '-') {
      ++pos_;
      c = peek();
      fallback.reset();
    }
    if (!isDigit(c)) return fallback;
    // Saturates far beyond every command's range, so that the range check refuses it.
    constexpr int kCeiling = 10'000'000;
    int value = 0;
    while (isDigit(skipBlanks())) {
      value = std::min(kCeiling, value * 10 + (peek() - '0'));
      ++pos_;
    }
    return negative ? -value : value;
  }

 private:
  static bool isDigit(char c) { return c >= '0' && c <= '9'; }
  std::string_view text_;
  std::size_t pos_ = 0;
};

std::optional<int> inRange(std::optional<int> value, int low, int high) {
  if (!value || *value < low || *value > high) return std::nullopt;
  return value;
}

char upper(char c) {
  return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

// Reads the whole string into operations; false when any part is malformed.
bool parse(std::string_view commands, std::vector<Op>& ops) {
  Reader in(commands);
  bool plot = true;
  bool comeBack = false;
  auto move = [&](OpKind kind, int a, int b) {
    ops.push_back(Op{kind, a, b, plot, comeBack});
    plot = true;
    comeBack = false;
  };
  // A setting's value, times `factor`; for C, A and TA a bare ';' stands for 0.
  auto setting = [&](OpKind kind, bool semicolonIsZero, int low, int high, int factor = 1) {
    const auto value = semicolonIsZero && in.skipBlanks() == ';' ? std::optional<int>(0)
                                                                 : inRange(in.number(), low, high);
    if (!value) return false;
    ops.push_back(Op{kind, *value * factor});
    return true;
  };
  while (true) {
    in.skipBlanks();
    if (in.atEnd()) return true;
    const char c = upper(in.peek());
    in.advance();
    switch (c) {
      case ';':
        break;
      case 'B':
        plot = false;
        break;
      case 'N':
        comeBack = true;
        break;
      case 'C':
        if (!setting(OpKind::Colour, true, -99999, 99999)) return false;
        break;
      case 'S':
        if (!setting(OpKind::Scale, false, 1, 255)) return false;
        break;
      case 'A':
        if (!setting(OpKind::Angle, true, 0, 3, 90)) return false;
        break;
      case 'T':
        if (upper(in.peek()) != 'A') return false;
        in.advance();
        if (!setting(OpKind::Angle, true, -360, 360)) return false;
        break;
      case 'U':
      case 'D':
      case 'L':
      case 'R':
      case 'E':
      case 'F':
      case 'G':
      case 'H': {
        const auto step = inRange(in.number(1), -99999, 99999);
        if (!step) return false;
        const int n = *step;
        const int dy = (c == 'U' || c == 'E' || c == 'H')   ? -n
                       : (c == 'D' || c == 'F' || c == 'G') ? n
                                                            : 0;
        const int dx = (c == 'L' || c == 'G' || c == 'H')   ? -n
                       : (c == 'R' || c == 'E' || c == 'F') ? n
                                                            : 0;
        move(OpKind::Step, dx, dy);
        break;
      }
      case 'M': {
        const char sign = in.skipBlanks();
        const bool relative = sign == '+' || sign == '-';
        const auto x = inRange(in.number(), -9999, 9999);
        if (!x || in.skipBlanks() != ',') return false;
        in.advance();
        const auto y = inRange(in.number(), -9999, 9999);
        if (!y) return false;
        move(relative ? OpKind::Step : OpKind::MoveTo, *x, *y);
        break;
      }
      case 'P': {
        const auto fill = inRange(in.number(), 0, 9999);
        if (!fill || in.next() != ',') return false;
        const auto border = inRange(in.number(), 0, 9999);
        if (!border) return false;
        ops.push_back(Op{OpKind::Paint, drawingColour(*fill), drawingColour(*border)});
        break;
      }
      default:
        return false;
    }
  }
}

// Python's float floor division, which the reference BASIC uses to turn steps by right angles.
double floorDivide(double x, double y) {
  double mod = std::fmod(x, y);
  double quotient = (x - mod) / y;
  if (mod != 0 && ((y < 0) != (mod < 0))) quotient -= 1.0;
  if (quotient == 0) return std::copysign(0.0, x / y);
  double floored = std::floor(quotient);
  if (quotient - floored > 0.5) floored += 1.0;
  return floored;
}

// The pen stays within 16-bit coordinates, as BASIC's do; further steps stop at the limit.
int clampCoordinate(double value) {
  return static_cast<int>(std::clamp(value, -32768.0, 32767.0));
}

// The step (dx, dy) scaled and turned by the pen's scale and angle, in pixels.
void turnStep(const Pen& pen, int dx, int dy, double& outX, double& outY) {
  // Pixels of this mode are taller than wide by 1.2 (a 4:3 screen of 320 by 200).
  constexpr double kPixelAspect = 960.0 / 800.0;
  double x = std::trunc(pen.scale * static_cast<double>(dx) / 4.0);
  double y = std::trunc(pen.scale * static_cast<double>(dy) / 4.0);
  switch (pen.angle) {
    case 0:
    case 360:
      break;
    case 90: {
      const double turnedX = std::trunc(y * kPixelAspect);
      y = -floorDivide(x, kPixelAspect);
      x = turnedX;
      break;
    }
    case 180:
      x = -x;
      y = -y;
      break;
    case 270: {
      const double turnedX = -std::trunc(y * kPixelAspect);
      y = floorDivide(x, kPixelAspect);
      x = turnedX;
      break;
    }
    default: {
      const double phi = pen.angle * std::numbers::pi / 180.0;
      const double s = std::sin(phi);
      const double c = std::cos(phi);
      const double turnedX = c * x + s * y * kPixelAspect;
      y = std::nearbyint(c * y - s * x / kPixelAspect);
      x = std::nearbyint(turnedX);
      break;
    }
  }
  outX = x;
  outY = y;
}

void run(ScreenState& screen, Pen& pen, const std::vector<Op>& ops) {
  for (const Op& op : ops) {
    switch (op.kind) {
      case OpKind::Colour:
        pen.colour = op.a;
        break;
      case OpKind::Scale:
        pen.scale = op.a;
        break;
      case OpKind::Angle:
        pen.angle = op.a;
        break;
      case OpKind::Paint:
        floodFill(screen, pen, pen.x, pen.y, op.a, op.b);
        break;
      case OpKind::MoveTo:
      case OpKind::Step: {
        const int fromX = pen.x;
        const int fromY = pen.y;
        int toX = op.a;
        int toY = op.b;
        if (op.kind == OpKind::Step) {
          double dx = 0;
          double dy = 0;
          turnStep(pen, op.a, op.b, dx, dy);
          toX = clampCoordinate(fromX + dx);
          toY = clampCoordinate(fromY + dy);
        }
        if (op.plot) traceLine(screen, fromX, fromY, toX, toY, pen.colour);
        pen.x = op.comeBack ? fromX : toX;
        pen.y = op.comeBack ? fromY : toY;
        break;
      }
    }
  }
}

}  // namespace

int drawTurtle(ScreenState& screen, Pen& pen, std::string_view commands) {
  std::vector<Op> ops;
  if (!parse(commands, ops)) return kIllegalFunctionCall;
  run(screen, pen, ops);
  return 0;
}

}  // namespace zod::console
