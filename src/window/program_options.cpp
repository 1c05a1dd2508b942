#include "window/program_options.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "language/language.h"
#include "text/errors.h"
#include "text/language_choice.h"
#include "text/translation.h"

namespace tarnic {
namespace {

constexpr const char* kHelp =
    TR_NOOP("window",
            "用法：%1 [--lang zh|en] [[--workspace] DIR | --last-workspace] [--screenshot DIR]\n"
            "\n"
            "在一个工作区文件夹上打开窗口：work/sdata.tmp（存储器映像）、src/（页面、字体槽、生成配方）、\n"
            "pic/（图片）。窗口关闭时保存工作区。不写 DIR 时用当前文件夹；那里还不是工作区（没有 work/\n"
            "也没有 src/）时，窗口先问：在这里新建、选择文件夹，还是打开上次的工作区；回答之前什么也不写。\n"
            "\n"
            "  [--workspace] DIR 工作区文件夹（必须已存在）\n"
            "  --last-workspace  上次用的工作区（如果有）\n"
            "  --lang zh|en      窗口的语言（默认：上次在窗口中选的，否则按区域设置：zh_* 为中文，\n"
            "                    其他为英文）\n"
            "  --screenshot DIR  把每个标签页的图片存到 DIR（tab1.png ...），然后关闭\n"
            "  --help            打印本说明并退出\n"
            "  --version         打印版本并退出\n");

// The help speaks the language of --lang or of the locale: the choice kept in the window's
// settings is not read, since nothing of the user's is touched here.
void useHelpLanguage(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  try {
    useLanguage(takeLanguageOption(args).value_or(languageForLocale(localeLanguage())));
  } catch (const Error&) {
    // A language that cannot be used is refused once the program starts; the help is Chinese.
  }
}

}  // namespace

std::optional<int> answerHelpOrVersion(int argc, char** argv, const char* program) {
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--version") == 0) {
      std::printf("%s %s\n", program, TARNIC_VERSION);
      return 0;
    }
    if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) {
      useHelpLanguage(argc, argv);
      std::printf("%s", withArgs(translate("window", kHelp), {program}).c_str());
      return 0;
    }
  }
  return std::nullopt;
}

}  // namespace tarnic
