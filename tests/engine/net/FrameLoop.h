#pragma once

#include "engine/net/HttpClient.h"

#include <functional>

namespace engine::test {

// Calls Update() like the frame loop does, a millisecond apart, until done; fails the test after 10 s.
void RunFramesUntil(HttpClient& client, const std::function<bool()>& done);
const HttpResponse& RunFramesUntilDone(HttpClient& client, const HttpRequest& request);

} // namespace engine::test
