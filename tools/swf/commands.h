// The subcommands of the swf tool besides info.
#pragma once

#include <string>
#include <vector>

namespace tool {

// swf render <movie> --sprite NAME --frame N --scale S [--colors a,b,c]
//   [--canvas WxH --background RRGGBB] -o out.png
int render(const std::vector<std::string>& args);
// swf scan <folder>
int scan(const std::vector<std::string>& args);

}  // namespace tool
