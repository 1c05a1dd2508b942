/*
 * Round-trips regions through the manifest's text form and pins how malformed text is refused.
 * Regions go into a BuildManifest with put(), come out through text() and are read again by
 * parse(), whose second argument is the name that error messages start with. The refusal cases
 * compare whole messages, so wording, line number and escaping are all fixed here. The last test
 * covers the digest taken over a region's inputs.
 */
#include <gtest/gtest.h>

#include "production/build_manifest.h"
#include "production/sha256.h"

namespace tarnic {
namespace {

using namespace std::string_literals;

// Three distinct values in the only digest form parse() accepts, 64 lowercase hex digits. They are
// hashes of nothing used here: parse() checks the form and does not recompute the inputs digest
// from the listed inputs.
const std::string kA(64, 'a'), kB(64, 'b'), kC(64, 'c');

TEST(BuildManifest, ReadsBackWhatItWrites) {
  BuildManifest manifest;
  manifest.put({"pictures", {{Page{64}, Page{80}}, {Page{4096}, Page{8192}}}, kA, kB, {{kC, "file pic/1.jpg"}}});
  // The descriptions hold spaces and square brackets on purpose: only the first space after the
  // digest separates, and a bracket inside an input line opens no region.
  manifest.put({"gb2312-24",
                {{Page{8192}, Page{10496}}},
                kB,
                kC,
                {{kA, "recipe [gb2312-24]"}, {kB, "font /usr/share/fonts/a b.ttc"}}});
  manifest.put({"pictures", {{Page{64}, Page{80}}}, kC, kC, {}});  // in place of the first
  const BuildManifest again = BuildManifest::parse(manifest.text(), "work/build.manifest");
  EXPECT_EQ(again.regions(), manifest.regions());
  // Fatal, because the indexing below needs the regions to exist; three puts under two names leave
  // two.
  ASSERT_EQ(again.regions().size(), 2u);
  EXPECT_EQ(again.regions()[0].name, "pictures");
  EXPECT_EQ(again.find("gb2312-24")->listed[1].what, "font /usr/share/fonts/a b.ttc");
  EXPECT_EQ(again.find("pages"), nullptr);
}

TEST(BuildManifest, RefusesWhatItCannotReadWithTheFileTheLineAndTheReason) {
  const std::string ok = "pages = 16-32\nbytes = " + kA + "\ninputs = " + kA + "\n";
  struct Case {
    std::string text;
    std::string message;
  } cases[] = {
      {"[fonts]\n", "m:1: 未知区域 \"fonts\""},
      {"[config\n", "m:1: 区域名以“]”结尾"},
      {"pages = 16-32\n", "m:1: 第一个 [区域] 之前有设置"},
      {"[config]\n" + ok + "[config]\n", "m:5: [config] 在这里第二次出现"},
      {"[config]\nbytes\n", "m:2: 不是设置（键 = 值）：\"bytes\""},
      {"[config]\n" + ok + "colour = 3\n", "m:5: 未知的键 \"colour\"（键有 pages、bytes、inputs、input）"},
      {"[config]\npages = 32-16\n", "m:2: \"32-16\" 不是存储器内的页范围 FIRST-END"},
      {"[config]\npages = 16-32 0-40000\n", "m:2: \"0-40000\" 不是存储器内的页范围 FIRST-END"},
      {"[config]\npages =\n", "m:2: “pages”是空的"},
      {"[config]\nbytes = " + kA.substr(1) + "\n",
       "m:2: “bytes”不是 SHA-256（64个十六进制数字）：\"" + kA.substr(1) + "\""},
      {"[config]\ninputs = " + std::string(64, 'A') + "\n",
       "m:2: “inputs”不是 SHA-256（64个十六进制数字）：\"" + std::string(64, 'A') + "\""},
      {"[config]\n" + ok + "bytes = " + kA + "\n", "m:5: “bytes”在这个区域中出现了两次"},
      {"[config]\n" + ok + "input = " + kA + "\n", "m:5: 一项输入是 SHA-256 加上它是什么：\"" + kA + "\""},
      {"[config]\npages = 16-32\ninputs = " + kA + "\n", "m:1: [config] 没有“bytes”"},
      {"\n[ascii]\nbytes = " + kA + "\n", "m:2: [ascii] 没有“pages”"},
      // What the line holds comes back escaped: control bytes, a NUL and bytes of no UTF-8
      // character as \xHH, a quote and a backslash after a backslash, whole characters as they are.
      {"[config]\nbytes\x1B[2J\0rest\n"s, "m:2: 不是设置（键 = 值）：\"bytes\\x1B[2J\\x00rest\""},
      {"[config]\n字节 \"C:\\\xFF\xC2\x9B\n", "m:2: 不是设置（键 = 值）：\"字节 \\\"C:\\\\\\xFF\\xC2\\x9B\""},
      {"[config\x07]\n", "m:1: 未知区域 \"config\\x07\""},
      {"[config]\n" + ok + "input = " + kA + "\x01\n", "m:5: 一项输入是 SHA-256 加上它是什么：\"" + kA + "\\x01\""},
  };
  for (const Case& c : cases) {
    try {
      BuildManifest::parse(c.text, "m");
      // Reached only when parse() accepts the text; the failure is not fatal, so the remaining
      // cases still run.
      ADD_FAILURE() << "read: " << c.text;
    } catch (const ManifestError& e) {
      EXPECT_EQ(std::string(e.what()), c.message) << c.text;
    }
  }
}

TEST(BuildManifest, ReadsAFileThatBeginsWithAByteOrderMark) {
  BuildManifest manifest;
  manifest.put({"config", {{Page{16}, Page{32}}}, kA, kB, {{kC, "allocation"}}});
  EXPECT_EQ(BuildManifest::parse("\xEF\xBB\xBF" + manifest.text(), "m").regions(), manifest.regions());
  // Puts the header directly behind the mark: were the three bytes kept, the first line would not
  // begin with a bracket.
  const std::string headerFirst = "\xEF\xBB\xBF[config]\npages = 16-32\nbytes = " + kA + "\ninputs = " + kB + "\n";
  EXPECT_EQ(BuildManifest::parse(headerFirst, "m").regions().at(0).name, "config");
}

TEST(BuildManifest, TheInputsDigestDoesNotDependOnTheirOrderButOnEachOfThem) {
  const std::vector<ManifestInput> inputs{{kA, "file pic/1.jpg"}, {kB, "file pic/2.jpg"}};
  EXPECT_EQ(inputsDigest(inputs), inputsDigest({inputs[1], inputs[0]}));
  // Changes one digest only; the next check changes one description only, so both halves of an
  // input must count.
  EXPECT_NE(inputsDigest(inputs), inputsDigest({{kA, "file pic/1.jpg"}, {kC, "file pic/2.jpg"}}));
  EXPECT_NE(inputsDigest(inputs), inputsDigest({{kA, "file pic/1.jpg"}, {kB, "file pic/3.jpg"}}));
  // The well-known digest of "abc", as a check on the library call.
  EXPECT_EQ(sha256("abc"), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
}

}  // namespace
}  // namespace tarnic
