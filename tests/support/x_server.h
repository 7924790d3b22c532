#pragma once
// A private virtual X server (Xvfb) for one test: the server picks its own display number
// (-displayfd), so that tests and runs of the suite side by side never share or guess one.

#include <memory>
#include <string>

namespace zod::fixtures {

class XServer {
 public:
  // The server, with DISPLAY pointing at it; nullptr with the reason in why when none can be
  // started (the window tests then skip).
  static std::unique_ptr<XServer> start(std::string& why);
  ~XServer();
  XServer(const XServer&) = delete;
  XServer& operator=(const XServer&) = delete;

  const std::string& display() const { return display_; }

 private:
  XServer() = default;
  int pid_ = -1;
  std::string display_;
};

}  // namespace zod::fixtures
