// WeavePattern: the weave the runner benchmark's heap probe fires bullets
// with (the controller benchmark repeats the same turns without end). The
// weave turns its bullet 30 degrees every 20 turns for four seconds: a
// direction ramp runs on almost every turn until then.
#pragma once

#include <string>

namespace bench {

inline const std::string WEAVE_ACTION = R"(
  <action label="weave">
    <repeat><times>12</times><action>
      <changeDirection><direction type="relative">30</direction><term>20</term></changeDirection>
      <wait>20</wait>
    </action></repeat>
  </action>)";

} // namespace bench
