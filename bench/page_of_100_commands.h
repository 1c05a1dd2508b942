#pragma once
// A busy page for the benchmarks: 100 commands on an 854 × 480 screen (boxes, circles, a
// picture and 38 lines of Chinese text), as a console script in code page 936.

#include <string>

#include "text/cp936.h"

namespace tarnic::bench {

inline std::string pageOf100Commands() {
  std::string script = "CLS(0);PIC(10,10,1);";
  for (int i = 0; i < 15; ++i) {
    script += "BOX(" + std::to_string(i * 20) + ",300," + std::to_string(i * 20 + 50) + ",400,1);";
    script += "BOXF(" + std::to_string(i * 20) + ",100," + std::to_string(i * 20 + 40) + ",160,2);";
    script += "CIR(" + std::to_string(400 + i * 10) + ",240,40,3);";
    script += "CIRF(" + std::to_string(400 + i * 10) + ",120,30,4);";
  }
  for (int i = 0; i < 19; ++i) {
    script += "DS16(0," + std::to_string(i * 18) + ",'控制面板的温度与湿度显示ABCDEFGH',5);";
    script += "DS24(400," + std::to_string(i * 24) + ",'控制面板的温度与湿度显示ABCDEFGH',6);";
  }
  return utf8ToCp936(script);
}

}  // namespace tarnic::bench
