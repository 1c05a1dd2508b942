<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US" sourcelanguage="zh_CN">
<context>
    <name>build</name>
    <message>
        <source>%1：上传停止，下次“只传改动”会重新发送</source>
        <translation>%1: upload stopped; the next “Changes only” upload sends it again</translation>
    </message>
    <message>
        <source>内存分配包含%1，但%2里没有[%1]段：请先生产一次这个字库（“字体点阵”上它的按钮，或 tarnic-cli fonts full %1），它会记下画法；或者自己添加这一段</source>
        <translation>the memory allocation holds %1, but %2 has no [%1]: make that font once (its button on Fonts, or tarnic-cli fonts full %1), which records how it was drawn, or add the section</translation>
    </message>
    <message>
        <source>没有存储内存分配</source>
        <translation>no memory allocation stored</translation>
    </message>
    <message>
        <source>存储的内存分配</source>
        <translation>the stored memory allocation</translation>
    </message>
    <message>
        <source>%1的%2字节</source>
        <translation>%2 bytes of %1</translation>
    </message>
    <message>
        <source>%1张图片</source>
        <translation>pictures: %1</translation>
    </message>
    <message>
        <source>；</source>
        <translation>; </translation>
    </message>
    <message>
        <source>%1页有命令（共%2页）</source>
        <translation>%1 of %2 pages hold a script</translation>
    </message>
    <message>
        <source>擦除了没有区域占用的页%1</source>
        <translation>erased pages %1, which no region holds</translation>
    </message>
    <message>
        <source>%1：未变</source>
        <translation>%1: unchanged</translation>
    </message>
    <message>
        <source>%1：已生成，用时%2秒：%3</source>
        <translation>%1: made in %2 s: %3</translation>
    </message>
    <message>
        <source>（%1张未变，照旧）</source>
        <translation> (%1 unchanged, taken over)</translation>
    </message>
</context>
<context>
    <name>check</name>
    <message>
        <source>命令结尾</source>
        <translation>the end of the command</translation>
    </message>
    <message>
        <source>没有命令名</source>
        <translation>no command name</translation>
    </message>
    <message>
        <source>未知命令“%1”</source>
        <translation>unknown command &quot;%1&quot;</translation>
    </message>
    <message>
        <source>命令名后面缺少“(”</source>
        <translation>&quot;(&quot; missing after the command&apos;s name</translation>
    </message>
    <message>
        <source>第%1个参数 %2</source>
        <translation>argument %1 (%2)</translation>
    </message>
    <message>
        <source>%1要写在单引号里，这里是%2</source>
        <translation>%1 must stand in single quotes, not %2</translation>
    </message>
    <message>
        <source>%1缺少结尾的单引号</source>
        <translation>%1 lacks its closing quote</translation>
    </message>
    <message>
        <source>%1有%2字节，模块最多读%3字节</source>
        <translation>%1 has %2 bytes; the module reads %3 at most</translation>
    </message>
    <message>
        <source>%1要写数字，这里是%2</source>
        <translation>%1 must be a number, not %2</translation>
    </message>
    <message>
        <source>%1超过5位数字，模块只读前5位</source>
        <translation>%1 has more than 5 digits; the module reads the first 5</translation>
    </message>
    <message>
        <source>参数太少：%1要%2个</source>
        <translation>too few arguments: %1 takes %2</translation>
    </message>
    <message>
        <source>“)”后面多了“%1”</source>
        <translation>&quot;%1&quot; after the &quot;)&quot;</translation>
    </message>
    <message>
        <source>参数太多：%1要%2个</source>
        <translation>too many arguments: %1 takes %2</translation>
    </message>
    <message>
        <source>缺少结尾的“)”</source>
        <translation>the closing &quot;)&quot; is missing</translation>
    </message>
    <message>
        <source>%1后面是%2，应为“,”或“)”</source>
        <translation>%1 is followed by %2, not &quot;,&quot; or &quot;)&quot;</translation>
    </message>
    <message>
        <source>单引号不成对（“\&apos;”也算一个），导入时这条命令被丢掉</source>
        <translation>unpaired single quotes (&quot;\&apos;&quot; counts as one): the import drops this command</translation>
    </message>
    <message>
        <source>第%1行 %2：%3</source>
        <translation>line %1, %2: %3</translation>
    </message>
</context>
<context>
    <name>cli</name>
    <message>
        <source>用法：tarnic-cli [--workspace DIR]</source>
        <translation>usage: tarnic-cli [--workspace DIR]</translation>
    </message>
    <message>
        <source>用法：tarnic-cli [--workspace DIR] %1 COMMAND ...

命令：
</source>
        <translation>usage: tarnic-cli [--workspace DIR] %1 COMMAND ...

commands:
</translation>
    </message>
    <message>
        <source>未知选项 %1</source>
        <translation>unknown option %1</translation>
    </message>
    <message>
        <source>选项 %1 需要一个值</source>
        <translation>option %1 needs a value</translation>
    </message>
    <message>
        <source>缺少选项 %1</source>
        <translation>missing option %1</translation>
    </message>
    <message>
        <source>%1：“%2”不是页号（0至%3）</source>
        <translation>%1: &quot;%2&quot; is not a page number (0 to %3)</translation>
    </message>
    <message>
        <source>%1：“%2”不是整数</source>
        <translation>%1: &quot;%2&quot; is not a whole number</translation>
    </message>
    <message>
        <source>--resolution：“%1”不是 宽x高（各为1至4096）</source>
        <translation>--resolution: &quot;%1&quot; is not WIDTHxHEIGHT (1 to 4096 each)</translation>
    </message>
    <message>
        <source>--workspace 后面要写文件夹</source>
        <translation>--workspace needs a folder</translation>
    </message>
    <message>
        <source>未知命令：%1</source>
        <translation>unknown command: %1</translation>
    </message>
    <message>
        <source>工作区文件夹 %1 不存在</source>
        <translation>the workspace folder %1 does not exist</translation>
    </message>
    <message>
        <source>tarnic-cli --help 列出全部命令</source>
        <translation>tarnic-cli --help lists every command</translation>
    </message>
    <message>
        <source>build 不带操作数</source>
        <translation>build takes no operands</translation>
    </message>
    <message>
        <source>--jobs 要写1至64的线程数，不能是 %1</source>
        <translation>--jobs takes a number of threads from 1 to 64, not %1</translation>
    </message>
    <message>
        <source>--pages：“%1”不是页号（1至%2）</source>
        <translation>--pages: &quot;%1&quot; is not a page number (1 to %2)</translation>
    </message>
    <message>
        <source>--pages：“%1”是倒序的</source>
        <translation>--pages: &quot;%1&quot; runs backwards</translation>
    </message>
    <message>
        <source>退回16点阵，那里也是擦除状态（画成实心块）</source>
        <translation>16-dot fallback, erased there too (draws as a block)</translation>
    </message>
    <message>
        <source>退回16点阵，那里也是空白</source>
        <translation>16-dot fallback, blank there too</translation>
    </message>
    <message>
        <source>退回16点阵</source>
        <translation>16-dot fallback</translation>
    </message>
    <message>
        <source>在%1中是擦除状态（画成实心块）</source>
        <translation>erased in the %1 (draws as a block)</translation>
    </message>
    <message>
        <source>在%1中是空白</source>
        <translation>blank in the %1</translation>
    </message>
    <message>
        <source>；</source>
        <translation>; </translation>
    </message>
    <message>
        <source>第%1页：%2</source>
        <translation>page %1: %2</translation>
    </message>
    <message>
        <source>%1点阵：%2个字符退回或显示空白</source>
        <translation>%1 dots: characters that fall back or show blank: %2</translation>
    </message>
    <message>
        <source>第%1页：%2字节，超过了页面上传所能接受的%3字节</source>
        <translation>page %1: %2 bytes, longer than the %3 a page upload takes</translation>
    </message>
    <message>
        <source>第%1页：%2：图片%3在图片索引中没有项</source>
        <translation>page %1: %2: picture %3 has no entry in the picture index</translation>
    </message>
    <message>
        <source>第%1页：%2：画到第%3列，超出了%4点宽的屏幕</source>
        <translation>page %1: %2: runs to column %3, past the %4-dot wide screen</translation>
    </message>
    <message>
        <source>coverage：%1页，画出%2个字符，缺%3个</source>
        <translation>coverage: pages: %1, characters drawn: %2, missing: %3</translation>
    </message>
    <message>
        <source>coverage 不带操作数</source>
        <translation>coverage takes no operands</translation>
    </message>
    <message>
        <source>字体槽%1：加入 %2</source>
        <translation>slot %1: added %2</translation>
    </message>
    <message>
        <source>未填入：</source>
        <translation>not filled: </translation>
    </message>
    <message>
        <source>填入之后：</source>
        <translation>after filling:</translation>
    </message>
    <message>
        <source>%1：那里没有工作映像</source>
        <translation>%1: no work image there</translation>
    </message>
    <message>
        <source>diff 要两个工作映像 A 与 B</source>
        <translation>diff needs two work images A and B</translation>
    </message>
    <message>
        <source>两者的内存分配不同；以下区域按 A 的分配</source>
        <translation>the memory allocations differ; the regions are A&apos;s</translation>
    </message>
    <message>
        <source>%2个扇区中%1个不同，第一个不同字节在0x%3</source>
        <translation>%1 of %2 sectors differ, the first byte at 0x%3</translation>
    </message>
    <message>
        <source>扇区 0x%1</source>
        <translation>sector 0x%1</translation>
    </message>
    <message>
        <source>空</source>
        <translation>empty</translation>
    </message>
    <message>
        <source>未变</source>
        <translation>unchanged</translation>
    </message>
    <message>
        <source>有变化：</source>
        <translation>changed: </translation>
    </message>
    <message>
        <source>开头的 4 KiB（不属于任何区域）不同</source>
        <translation>the first 4 KiB (no region) differ</translation>
    </message>
    <message>
        <source>0x%1-0x%2 不属于任何区域：</source>
        <translation>no region at 0x%1-0x%2: </translation>
    </message>
    <message>
        <source>fonts extract 不带操作数</source>
        <translation>fonts extract takes no operands</translation>
    </message>
    <message>
        <source>fonts full 只要一个 SET</source>
        <translation>fonts full needs exactly one SET</translation>
    </message>
    <message>
        <source>未知的字库“%1”（%2）</source>
        <translation>unknown font set &quot;%1&quot; (%2)</translation>
    </message>
    <message>
        <source>%1：字体 %2</source>
        <translation>%1: face %2</translation>
    </message>
    <message>
        <source>（无名）</source>
        <translation>(unnamed)</translation>
    </message>
    <message>
        <source>fonts ascii 不带操作数</source>
        <translation>fonts ascii takes no operands</translation>
    </message>
    <message>
        <source>ascii：读入%1的%2字节，在0x%3写入%4字节</source>
        <translation>ascii: %2 bytes of %1 read, %4 bytes written at 0x%3</translation>
    </message>
    <message>
        <source>glyph 只要一个 TEXT</source>
        <translation>glyph needs exactly one TEXT</translation>
    </message>
    <message>
        <source>--size：点阵大小是 12、16、24、32、48、64 之一</source>
        <translation>--size: the dot size is one of 12, 16, 24, 32, 48, 64</translation>
    </message>
    <message>
        <source>--type：fixed 或 proportional</source>
        <translation>--type: fixed or proportional</translation>
    </message>
    <message>
        <source>多余的参数 %1</source>
        <translation>unexpected argument %1</translation>
    </message>
    <message>
        <source>--to 不能小于 --from</source>
        <translation>--to must not lie below --from</translation>
    </message>
    <message>
        <source>无法创建 %1</source>
        <translation>Cannot create %1</translation>
    </message>
    <message>
        <source>无法写入 %1</source>
        <translation>Cannot write %1</translation>
    </message>
    <message>
        <source>无法把转储写到标准输出</source>
        <translation>Cannot write the dump to standard output</translation>
    </message>
    <message>
        <source>image write 只要一个 FILE</source>
        <translation>image write needs exactly one FILE</translation>
    </message>
    <message>
        <source>无法打开 %1：不是可读的文件</source>
        <translation>Cannot open %1: not a readable file</translation>
    </message>
    <message>
        <source>无法打开 %1：%2</source>
        <translation>Cannot open %1: %2</translation>
    </message>
    <message>
        <source>%1（%2字节）从第%3页起放不进存储器映像：只剩%4字节</source>
        <translation>%1 (%2 bytes) does not fit into the flash image from page %3: %4 bytes are left</translation>
    </message>
    <message>
        <source>无法打开 %1</source>
        <translation>Cannot open %1</translation>
    </message>
    <message>
        <source>无法读取 %1</source>
        <translation>Cannot read %1</translation>
    </message>
    <message>
        <source>--picture-size：“%1”不是图形区大小之一：%2</source>
        <translation>--picture-size: &quot;%1&quot; is not one of the picture sizes %2</translation>
    </message>
    <message>
        <source>--fonts：未知的全字库“%1”（gb24、gb32、gb48、gbk16、gbk24、gbk32）</source>
        <translation>--fonts: unknown full font &quot;%1&quot; (gb24, gb32, gb48, gbk16, gbk24, gbk32)</translation>
    </message>
    <message>
        <source>pictures 不带操作数</source>
        <translation>pictures takes no operands</translation>
    </message>
    <message>
        <source>picture 只要一个 N</source>
        <translation>picture needs exactly one N</translation>
    </message>
    <message>
        <source>picture：“%1”不是图片编号</source>
        <translation>picture: &quot;%1&quot; is not a picture number</translation>
    </message>
    <message>
        <source>不是 UTF-8（第%2列的字节0x%1）</source>
        <translation>not UTF-8 (byte 0x%1 at column %2)</translation>
    </message>
    <message>
        <source>render 不带操作数</source>
        <translation>render takes no operands</translation>
    </message>
    <message>
        <source>render 要 --script FILE 或 --page N 之一</source>
        <translation>render needs either --script FILE or --page N</translation>
    </message>
    <message>
        <source>--encoding 与 --script FILE 一起用，不能与 --page N 一起用</source>
        <translation>--encoding goes with --script FILE, not with --page N</translation>
    </message>
    <message>
        <source>--page：“%1”不是页号（1至128）</source>
        <translation>--page: &quot;%1&quot; is not a page number (1 to 128)</translation>
    </message>
    <message>
        <source>无法创建文件夹 %1：%2</source>
        <translation>cannot make the folder %1: %2</translation>
    </message>
    <message>
        <source>第%1行：%2</source>
        <translation>line %1: %2</translation>
    </message>
    <message>
        <source>回放时串口 %1 断开了</source>
        <translation>the port %1 went away during the replay</translation>
    </message>
    <message>
        <source>应答%1：录下的是 %2，现在是 %3</source>
        <translation>answer %1: recorded %2, now %3</translation>
    </message>
    <message>
        <source>录下%1个应答，现在%2个，不同%3处</source>
        <translation>answers recorded: %1, now: %2, differences: %3</translation>
    </message>
    <message>
        <source>replay 只要一个录音文件 FILE</source>
        <translation>replay needs exactly one recording FILE</translation>
    </message>
    <message>
        <source>replay 要 --port PATH 或 --render DIR 之一</source>
        <translation>replay needs either --port PATH or --render DIR</translation>
    </message>
    <message>
        <source>%2 中有%1张图</source>
        <translation>pictures in %2: %1</translation>
    </message>
    <message>
        <source>--speed：“%1”不是0.01至1000的倍数（1：按录下的速度，2：快一倍）</source>
        <translation>--speed: &quot;%1&quot; is not a factor from 0.01 to 1000 (1: as recorded, 2: twice as fast)</translation>
    </message>
    <message>
        <source>--baud：“%1”不是波特率</source>
        <translation>--baud: &quot;%1&quot; is not a baud rate</translation>
    </message>
    <message>
        <source>--timeout：“%1”不是秒数（最多86400）</source>
        <translation>--timeout: &quot;%1&quot; is not a number of seconds (up to 86400)</translation>
    </message>
    <message>
        <source>send 至少要一个 LINE</source>
        <translation>send needs at least one LINE</translation>
    </message>
    <message>
        <source>串口 %1 断开了：%2</source>
        <translation>the port %1 went away: %2</translation>
    </message>
    <message>
        <source>%1 在%2秒内没有应答</source>
        <translation>no answer from %1 within %2 s</translation>
    </message>
    <message>
        <source>sniff 不带操作数</source>
        <translation>sniff takes no operands</translation>
    </message>
    <message>
        <source>无法转发到模块一方的串口 %1</source>
        <translation>cannot pass on to the module&apos;s port %1</translation>
    </message>
    <message>
        <source>无法转发到主机一方的串口 %1</source>
        <translation>cannot pass on to the host&apos;s port %1</translation>
    </message>
    <message>
        <source>主机一方的串口 %1 断开了（%2）</source>
        <translation>the host&apos;s port %1 went away (%2)</translation>
    </message>
    <message>
        <source>模块一方的串口 %1 断开了（%2）</source>
        <translation>the module&apos;s port %1 went away (%2)</translation>
    </message>
    <message>
        <source>正在监听 %1（主机）与 %2（模块）之间；按 Ctrl+C 结束</source>
        <translation>sniffing between %1 (host) and %2 (module); Ctrl+C ends</translation>
    </message>
    <message>
        <source>来自主机%1字节，来自模块%2字节，共%3段</source>
        <translation>bytes from the host: %1, from the module: %2, chunks: %3</translation>
    </message>
    <message>
        <source>；已录下的内容保留</source>
        <translation>; what was recorded so far is kept</translation>
    </message>
    <message>
        <source>未知的上传“%1”（%2）</source>
        <translation>unknown upload &quot;%1&quot; (%2)</translation>
    </message>
    <message>
        <source>%1：记录属于另一种内存分配（%2；现在是%3）：其中的扇区都当作未知，重新发送或擦除</source>
        <translation>%1: the record is of another memory allocation (%2; now %3): the sectors it knew are taken as unknown, sent again or erased</translation>
    </message>
    <message>
        <source>记录不用了：全部发送，并重新写 %1</source>
        <translation>the record is set aside: everything is sent, and %1 is written anew</translation>
    </message>
    <message>
        <source>%1秒</source>
        <translation>%1 s</translation>
    </message>
    <message>
        <source>%1分%2秒</source>
        <translation>%1 min %2 s</translation>
    </message>
    <message>
        <source>，还需%1</source>
        <translation>, %1 left</translation>
    </message>
    <message>
        <source>upload 至少要一个 COMMAND</source>
        <translation>upload needs at least one COMMAND</translation>
    </message>
    <message>
        <source>--record 只录一个串口的会话，不能录多个</source>
        <translation>--record records one port&apos;s session, not several</translation>
    </message>
    <message>
        <source>--changed 与 --forget：忘掉的记录没有可比较的</source>
        <translation>--changed and --forget: a forgotten record has nothing to compare with</translation>
    </message>
    <message>
        <source>--delay：“%1”不是毫秒数</source>
        <translation>--delay: &quot;%1&quot; is not a number of milliseconds</translation>
    </message>
    <message>
        <source>--timeout：“%1”不是秒数（1至3600）</source>
        <translation>--timeout: &quot;%1&quot; is not a number of seconds (1 to 3600)</translation>
    </message>
    <message>
        <source>全部：%1块，%2，%3波特</source>
        <translation>all: blocks: %1, %2 at %3 baud</translation>
    </message>
    <message>
        <source>注意：配置里的全字库从未上传到 %1 上的模块：请一并上传 %2</source>
        <translation>warning: the configuration names full fonts the module on %1 was never sent: upload %2 too</translation>
    </message>
    <message>
        <source>模块在%1秒内没有应答数据块 BUP(%2,%3)</source>
        <translation>no answer from the module within %1 s to the block BUP(%2,%3)</translation>
    </message>
    <message>
        <source>上传时串口 %1 断开了（%2）</source>
        <translation>the port %1 went away during the upload (%2)</translation>
    </message>
    <message>
        <source>上传失败：%1</source>
        <translation>the upload failed on %1</translation>
    </message>
    <message>
        <source>%1：%2</source>
        <translation>%1: %2</translation>
    </message>
    <message>
        <source>由工作区生成整个存储器映像：配置、配方中的
字库、work/asc、内存分配中的全字库、字体槽、
pic/ 与页面；只生成自上次生成以来来源或字节
有变化的区域（--force：全部），用 N 个线程
（默认每个处理器核一个）</source>
        <translation>make the whole flash image from the workspace:
configuration, the recipe&apos;s fonts, work/asc,
the full fonts of the allocation, the font
slots, pic/ and the pages; only the regions
whose sources or bytes changed since the
last build (all with --force), on N threads
(default: one per core)</translation>
    </message>
    <message>
        <source>用法：tarnic-cli [--workspace DIR] [--lang zh|en] COMMAND ...

在 DIR（默认为当前文件夹）中的工作区上工作，像 tarnic 启动与退出时那样打开并保存它。
信息使用 --lang 的语言，否则使用区域设置的语言（zh_* 为中文，其他为英文）。

命令：
</source>
        <translation>usage: tarnic-cli [--workspace DIR] [--lang zh|en] COMMAND ...

Works on the workspace in DIR (default: the current folder), opening and saving it
as tarnic does at start-up and shut-down. Messages come in the language of --lang,
else of the locale (Chinese for zh_*, English for any other).

commands:
</translation>
    </message>
    <message>
        <source>  help                                       本说明
  --version                                  版本

COMMAND --help 打印本说明中该命令的几行。
</source>
        <translation>  help                                       this text
  --version                                  the version

COMMAND --help prints that command&apos;s lines of this text.
</translation>
    </message>
    <message>
        <source>逐区比较两个工作映像（工作区文件夹或映像
文件）；不同时退出状态为 1</source>
        <translation>compare two work images (workspace folders
or image files) region by region; exit 1
when they differ</translation>
    </message>
    <message>
        <source>八个字体槽的抽取式字库</source>
        <translation>the extracted fonts of the eight font slots</translation>
    </message>
    <message>
        <source>一个全字库；SET：gb2312-12、gb2312-16、
gb2312-24、gb2312-32、gb2312-48、gbk-16、
gbk-24、gbk-32（或其上传名 font12 …
gbk32）；F：字体名或字体文件（默认%1，
高 24）</source>
        <translation>a full font; SET: gb2312-12, gb2312-16,
gb2312-24, gb2312-32, gb2312-48, gbk-16,
gbk-24, gbk-32 (or its upload&apos;s name,
font12 … gbk32); F: a face name or a font
file (default %1, height 24)</translation>
    </message>
    <message>
        <source>把 work/asc 复制到 8x16 ASCII 字库</source>
        <translation>copy work/asc into the 8x16 ASCII font</translation>
    </message>
    <message>
        <source>像字体任务那样画一个字符：带框的窗口
（&apos;#&apos; 为笔画）及其字节</source>
        <translation>draw one character as the font jobs do:
the framed window (&apos;#&apos; ink) and its bytes</translation>
    </message>
    <message>
        <source>内存映射的各区边界</source>
        <translation>boundaries of the memory map</translation>
    </message>
    <message>
        <source>从 --from 页到 --to 页（不含）的原始字节</source>
        <translation>raw flash bytes from --from up to --to (excluded)</translation>
    </message>
    <message>
        <source>把 FILE 从第 PAGE 页起写入存储器映像</source>
        <translation>copy FILE into the flash from PAGE</translation>
    </message>
    <message>
        <source>计算并存储内存分配；LIST：逗号分隔的
gb24,gb32,gb48,gbk16,gbk24,gbk32</source>
        <translation>compute and store the memory allocation;
LIST: comma list of gb24,gb32,gb48,
gbk16,gbk24,gbk32</translation>
    </message>
    <message>
        <source>在模拟屏幕上、按存储器映像画出脚本（像设计
界面导入那样）或第 N 页（默认 %1）；
E：cp936（默认，也可写 gbk）或 utf-8，
文件开头的 UTF-8 字节顺序标记也选 utf-8</source>
        <translation>draw a script (as the designer imports
it) or page N on the simulated screen
over the flash image (default %1);
E: cp936 (the default; also gbk) or utf-8,
which a UTF-8 byte order mark at the
file&apos;s start also chooses</translation>
    </message>
    <message>
        <source>回放录下的会话：把主机一方发送的再发给
模块，间隔缩放为 1/X，并比较其应答（有不同
时退出状态为 1）；或按存储器映像画出来，
每页开始时与结束时各一个 PNG，以及
DIR/index.txt</source>
        <translation>a recorded session: the host&apos;s side sent
to a module again, gaps scaled by 1/X, and
its answers compared (exit 1 when any
differs); or drawn over the flash image,
a PNG each time a page starts and one at
the end, and DIR/index.txt</translation>
    </message>
    <message>
        <source>把各行作为一条命令发送，并打印模块的应答
（默认 %1 波特，%2 秒）；--record：把会话
录到 FILE</source>
        <translation>send the lines as one command and print
the module&apos;s answer (default %1, %2 s);
--record: record the session in FILE</translation>
    </message>
    <message>
        <source>在单片机与模块之间：双向转发、录制，并画出
主机发送的内容，直到按 Ctrl+C</source>
        <translation>between a microcontroller and a module:
forward both ways, record, and draw what
the host sent, until Ctrl+C</translation>
    </message>
    <message>
        <source>把存储器映像的区域上传到一个或同时上传到
多个模块；COMMAND：config、font12、font16、
ascii16、fonts、pages、pictures、gb24、
gb32、gb48、gbk16、gbk24、gbk32（或全字库
的 SET 名）。--changed：只传模块缺少的，
依据 work/module-PORT.record；--forget：
清除该记录；--plan：只说明将发送什么、需要
多久，不发送（无需串口）；--erase-blank：
映像中空白的扇区也擦除，使用过的模块最后
与映像相同；--timeout：模块无应答多久后
放弃（默认 %1 秒）；--record：把会话录到
FILE（只能一个串口）</source>
        <translation>upload regions of the flash image to one
module or several at once; COMMAND:
config, font12, font16, ascii16, fonts,
pages, pictures, gb24, gb32, gb48, gbk16,
gbk24, gbk32 (or a full font&apos;s SET name).
--changed: only what the module lacks, as
work/module-PORT.record says; --forget:
clear that record; --plan: say what would
go and how long it takes, send nothing (no
port needed); --erase-blank: erase the
sectors that are blank in the image too,
so that a used module ends equal to it;
--timeout: give up on a silent module
(default %1 s); --record: record the
session in FILE (one port only)</translation>
    </message>
    <message>
        <source>watch 不带操作数</source>
        <translation>watch takes no operands</translation>
    </message>
    <message>
        <source>--settle：“%1”不是毫秒数（0至10000）</source>
        <translation>--settle: &quot;%1&quot; is not a number of milliseconds (0 to 10000)</translation>
    </message>
    <message>
        <source> 等%1个</source>
        <translation> and more, %1 in all</translation>
    </message>
    <message>
        <source>监视 %1 的源文件；改动后上传到 %2 上的模块（Ctrl+C 结束）</source>
        <translation>watching the sources of %1; changes go to the module on %2 (Ctrl+C ends)</translation>
    </message>
    <message>
        <source>监视结束</source>
        <translation>watch ended</translation>
    </message>
    <message>
        <source>被 Ctrl+C 中止</source>
        <translation>stopped by Ctrl+C</translation>
    </message>
    <message>
        <source>：</source>
        <translation>: </translation>
    </message>
    <message>
        <source>没有生成</source>
        <translation>nothing made</translation>
    </message>
    <message>
        <source>生成 %1</source>
        <translation>made %1</translation>
    </message>
    <message>
        <source>发送%1个扇区、%2块</source>
        <translation>sent: sectors %1, blocks %2</translation>
    </message>
    <message>
        <source>发送了%1块（共%2个扇区、%3块）</source>
        <translation>sent: blocks %1 (of sectors %2, blocks %3)</translation>
    </message>
    <message>
        <source>显示第%1页</source>
        <translation>page %1 shown</translation>
    </message>
    <message>
        <source>%1处错误（见上），其区域未发</source>
        <translation>faults: %1 (above), their regions not sent</translation>
    </message>
    <message>
        <source>失败：%1</source>
        <translation>failed: %1</translation>
    </message>
    <message>
        <source>监视工作区的源文件（页面、字体槽、配方、
pic/、work/asc、存储的内存分配）；每次改动
平息 %1 毫秒后，只生成来源有变化的区域，
只上传模块缺少的，再像整体发送那样发送
--page N 或最后改动的页面；每次一行；
LIST：只上传这些（如 pages,pictures）；
Ctrl+C 在当前数据块之后结束</source>
        <translation>watch the workspace&apos;s sources (pages, font
slots, recipe, pic/, work/asc, the stored
allocation); %1 ms after each change is
quiet, make only the regions whose sources
changed, upload only what the module lacks,
then send --page N or the page changed last
as &quot;Send all&quot; does; one line a cycle;
LIST: upload only these (pages,pictures …);
Ctrl+C ends after the current block</translation>
    </message>
    <message>
        <source>--source-encoding 要与 --firmware DIR 一起用</source>
        <translation>--source-encoding goes with --firmware DIR</translation>
    </message>
    <message>
        <source>页面中每个字符用哪个字形绘制；列出退回
16 点阵或显示空白的字符、过长无法上传的
页面、索引中缺少的图片，以及超出屏幕右边
的文字（默认 %1）；有任何一项时退出
状态为 1。LIST：例如 1,3,5-9（默认全部）。
--fill：把缺少的字符加入字体槽并重新生成
抽取式字库。--firmware：也查 DIR 中 C/C++
源文件的字符串里的文字命令，及 src/strings.txt
的文字（源文件默认 utf-8）</source>
        <translation>which glyph each character of the pages is
drawn with; lists the characters that fall
back to 16 dots or show blank, pages too
long to upload, pictures missing from the
index and text past the screen&apos;s right
edge (default %1); exit 1 when any.
LIST: e.g. 1,3,5-9 (default all). --fill
adds the missing characters to the font
slots and makes the extracted fonts again.
--firmware: the text commands in the
string literals of DIR&apos;s C and C++ sources
and the texts of src/strings.txt too
(sources in utf-8 unless told)</translation>
    </message>
    <message>
        <source>export c 只要一个文件夹 DIR</source>
        <translation>export c needs exactly one folder DIR</translation>
    </message>
    <message>
        <source>--prefix：“%1”不是C语言的名称</source>
        <translation>--prefix: &quot;%1&quot; is not a C name</translation>
    </message>
    <message>
        <source>%1：与导出的不同</source>
        <translation>%1: not what the export writes</translation>
    </message>
    <message>
        <source>为单片机固件写出 NAME.h 与 NAME.c（C99）：
各页面按整体发送的字节、发送页面的函数、
pic/ 的图片及其大小、src/strings.txt 的
文字（代码页936）；NAME 默认 tarnic；
--check：DIR 中的文件与导出的不同时退出
状态为 1</source>
        <translation>write NAME.h and NAME.c (C99) for the
microcontroller&apos;s firmware: each page as
the bytes &quot;Send all&quot; sends, a function that
sends a page, the pictures of pic/ with
their sizes, the texts of src/strings.txt
(code page 936); NAME: tarnic by default;
--check: exit 1 when the files in DIR are
not what it would write</translation>
    </message>
    <message>
        <source>--reduction：“%1”不是颜色的缩减方式（有 truncate、round、ordered、floyd-steinberg）</source>
        <translation>--reduction: &quot;%1&quot; is no way of reducing colours (there are truncate, round, ordered, floyd-steinberg)</translation>
    </message>
    <message>
        <source>图片%1未处理，没有预览</source>
        <translation>picture %1 was not converted: no preview</translation>
    </message>
    <message>
        <source>无穷大（与来源相同）</source>
        <translation>infinite (the same as the source)</translation>
    </message>
    <message>
        <source>PSNR：%1（%2）</source>
        <translation>PSNR: %1 (%2)</translation>
    </message>
    <message>
        <source>把 pic/1.jpg ... pic/512.jpg（或 .png、.bmp）转换到图形
区域，并打印日志与警告</source>
        <translation>convert pic/1.jpg ... pic/512.jpg (or .png, .bmp) into
the picture regions, printing the log and the warnings</translation>
    </message>
    <message>
        <source>预览载入 pic/N.jpg（或 .png、.bmp）：打印日志行；
--preview 把模块显示的样子写成 PNG，并打印与来源
相比的 PSNR；--reduction 换一种颜色缩减方式试看</source>
        <translation>load pic/N.jpg (or .png, .bmp) as a preview: the log lines;
--preview writes what the module will show as a PNG and
prints its PSNR against the source; --reduction tries
another way of reducing the colours</translation>
    </message>
    <message>
        <source>%1：“%2”不是 cp936（或 gbk）或 utf-8</source>
        <translation>%1: &quot;%2&quot; is not cp936 (or gbk) or utf-8</translation>
    </message>
</context>
<context>
    <name>coverage</name>
    <message>
        <source>内置12点阵字库</source>
        <translation>built-in 12-dot font</translation>
    </message>
    <message>
        <source>12点阵字库</source>
        <translation>12-dot font</translation>
    </message>
    <message>
        <source>16点阵字库</source>
        <translation>16-dot font</translation>
    </message>
    <message>
        <source>8x16 ASCII字库</source>
        <translation>8x16 ASCII font</translation>
    </message>
    <message>
        <source>%1点阵全字库</source>
        <translation>%1-dot full font</translation>
    </message>
    <message>
        <source>%1点阵抽取式字库</source>
        <translation>%1-dot extracted font</translation>
    </message>
    <message>
        <source>退回16点阵</source>
        <translation>16-dot fallback</translation>
    </message>
    <message>
        <source>没有字体槽存放%1点阵字符</source>
        <translation>no slot holds %1-dot characters</translation>
    </message>
    <message>
        <source>%1点阵全字库没有它们的字形</source>
        <translation>the %1-dot full font has no glyph for them</translation>
    </message>
    <message>
        <source>这个大小的两个字体槽都不是等宽的</source>
        <translation>neither slot of the size is fixed-width</translation>
    </message>
    <message>
        <source>这个大小的两个字体槽都不是比例宽度的</source>
        <translation>neither slot of the size is proportional</translation>
    </message>
    <message>
        <source>字体槽%1的文件无法读取</source>
        <translation>the file of slot %1 could not be read</translation>
    </message>
    <message>
        <source>不是字体槽能存放的字符</source>
        <translation>no character a slot can hold</translation>
    </message>
    <message>
        <source>%1点阵：%2</source>
        <translation>%1 dots: %2</translation>
    </message>
    <message>
        <source>%1：%2</source>
        <translation>%1: %2</translation>
    </message>
    <message>
        <source>%1点阵：%2；未加入：%3</source>
        <translation>%1 dots: %2; left out: %3</translation>
    </message>
    <message>
        <source>索引表（512项）或字形数据区容纳不下全部</source>
        <translation>the index table (512 entries) or the glyph data area cannot hold them all</translation>
    </message>
    <message>
        <source>字形数据区容纳不下它们与其他大小的字符</source>
        <translation>the glyph data area cannot hold them and the other sizes&apos; characters</translation>
    </message>
</context>
<context>
    <name>designer</name>
    <message>
        <source>x1:X:左上角x坐标|y1:Y:左上角y坐标|str:str:要显示的字符串|c:int:颜色号|lx:X:限制的右边框X位置,可省</source>
        <translation>x1:X:Top-left-X|y1:Y:Top-left-Y|str:str:Text-to-show|c:int:Colour-index|lx:X:Right-limit-X,optional</translation>
    </message>
    <message>
        <source>c:int:颜色号</source>
        <translation>c:int:Colour-index</translation>
    </message>
    <message>
        <source>x1:X:左上角x坐标|y1:Y:左上角y坐标|x2:X:段落右边结束X坐标|lw:int:行间距|str:str:要显示的字符串|c:int:颜色号</source>
        <translation>x1:X:Top-left-X|y1:Y:Top-left-Y|x2:X:Paragraph-right-edge-X|lw:int:Line-spacing|str:str:Text-to-show|c:int:Colour-index</translation>
    </message>
    <message>
        <source>x1:X:左上角x坐标|y1:Y:左上角y坐标|pn:int:第几幅图片</source>
        <translation>x1:X:Top-left-X|y1:Y:Top-left-Y|pn:int:Picture-number</translation>
    </message>
    <message>
        <source>x1:X:左上角x坐标|y1:Y:左上角y坐标|x2:X:右下角x坐标|y2:Y:右下角y坐标|c:int:颜色号</source>
        <translation>x1:X:Top-left-X|y1:Y:Top-left-Y|x2:X:Bottom-right-X|y2:Y:Bottom-right-Y|c:int:Colour-index</translation>
    </message>
    <message>
        <source>x1:X:圆心x坐标|y1:Y:圆心y坐标|r:int:半径|c:int:颜色号</source>
        <translation>x1:X:Centre-X|y1:Y:Centre-Y|r:int:Radius|c:int:Colour-index</translation>
    </message>
    <message>
        <source>c:int:颜色号|color:int:0~65535 64K颜色值</source>
        <translation>c:int:Colour-index|color:int:64K-colour-value(0~65535)</translation>
    </message>
    <message>
        <source>x1:X:x坐标|y1:Y:y坐标|c:int:颜色号</source>
        <translation>x1:X:X-coordinate|y1:Y:Y-coordinate|c:int:Colour-index</translation>
    </message>
    <message>
        <source>x1:X:左上角x坐标|y1:Y:左上角y坐标|pn:int:第几幅图片|xn:int:这幅图片横向有几个图标|yn:int:这幅图片纵向有几个图标|n:int:显示第几个图标(编号先横后竖，从0开始依次编号)</source>
        <translation>x1:X:Top-left-X|y1:Y:Top-left-Y|pn:int:Picture-number|xn:int:Icons-across-the-picture|yn:int:Icons-down-the-picture|n:int:Icon-to-show(numbered-across-then-down,from-0)</translation>
    </message>
    <message>
        <source>m:int:背景图序号，每个界面允许8个背景图，0~7|x1:X:左上角x坐标|y1:Y:左上角y坐标|pn:int:第几幅图片</source>
        <translation>m:int:Background-number(8-per-page,0~7)|x1:X:Top-left-X|y1:Y:Top-left-Y|pn:int:Picture-number</translation>
    </message>
    <message>
        <source>m:int:背景图序号，每个界面允许8个背景图，0~7|x1:X:左上角x坐标|y1:Y:左上角y坐标|str:str:要显示的字符串|c:int:颜色号|lx:X:限制的右边框X位置,可省</source>
        <translation>m:int:Background-number(8-per-page,0~7)|x1:X:Top-left-X|y1:Y:Top-left-Y|str:str:Text-to-show|c:int:Colour-index|lx:X:Right-limit-X,optional</translation>
    </message>
    <message>
        <source>显示12点阵汉字:DS12(x1,y1,str,c,lx);</source>
        <translation>Show 12-dot text:DS12(x1,y1,str,c,lx);</translation>
    </message>
    <message>
        <source>显示16点阵汉字:DS16(x1,y1,str,c,lx);</source>
        <translation>Show 16-dot text:DS16(x1,y1,str,c,lx);</translation>
    </message>
    <message>
        <source>显示24点阵汉字:DS24(x1,y1,str,c,lx);</source>
        <translation>Show 24-dot text:DS24(x1,y1,str,c,lx);</translation>
    </message>
    <message>
        <source>显示32点阵汉字:DS32(x1,y1,str,c,lx);</source>
        <translation>Show 32-dot text:DS32(x1,y1,str,c,lx);</translation>
    </message>
    <message>
        <source>显示48点阵汉字:DS48(x1,y1,str,c,lx);</source>
        <translation>Show 48-dot text:DS48(x1,y1,str,c,lx);</translation>
    </message>
    <message>
        <source>显示64点阵汉字:DS64(x1,y1,str,c,lx);</source>
        <translation>Show 64-dot text:DS64(x1,y1,str,c,lx);</translation>
    </message>
    <message>
        <source>清屏:CLS(c);</source>
        <translation>Clear screen:CLS(c);</translation>
    </message>
    <message>
        <source>显示12点阵汉字段落:BS12(x1,y1,x2,lw,str,c);</source>
        <translation>Show 12-dot text paragraph:BS12(x1,y1,x2,lw,str,c);</translation>
    </message>
    <message>
        <source>显示16点阵汉字段落:BS16(x1,y1,x2,lw,str,c);</source>
        <translation>Show 16-dot text paragraph:BS16(x1,y1,x2,lw,str,c);</translation>
    </message>
    <message>
        <source>显示24点阵汉字段落:BS24(x1,y1,x2,lw,str,c);</source>
        <translation>Show 24-dot text paragraph:BS24(x1,y1,x2,lw,str,c);</translation>
    </message>
    <message>
        <source>显示一副图片:PIC(x1,y1,pn);</source>
        <translation>Show a picture:PIC(x1,y1,pn);</translation>
    </message>
    <message>
        <source>画一个方框:BOX(x1,y1,x2,y2,c);</source>
        <translation>Draw a box:BOX(x1,y1,x2,y2,c);</translation>
    </message>
    <message>
        <source>画一个实心方框:BOXF(x1,y1,x2,y2,c);</source>
        <translation>Draw a filled box:BOXF(x1,y1,x2,y2,c);</translation>
    </message>
    <message>
        <source>画一个空心园:CIR(x1,y1,r,c);</source>
        <translation>Draw a circle:CIR(x1,y1,r,c);</translation>
    </message>
    <message>
        <source>画一个实心园:CIRF(x1,y1,r,c);</source>
        <translation>Draw a filled circle:CIRF(x1,y1,r,c);</translation>
    </message>
    <message>
        <source>设置一个颜色:SCC(c,color);</source>
        <translation>Set a palette colour:SCC(c,color);</translation>
    </message>
    <message>
        <source>设置背景:SBC(c);</source>
        <translation>Set the background colour:SBC(c);</translation>
    </message>
    <message>
        <source>画一个点:PS(x1,y1,c);</source>
        <translation>Draw a point:PS(x1,y1,c);</translation>
    </message>
    <message>
        <source>画一条线:PL(x1,y1,x2,y2,c);</source>
        <translation>Draw a line:PL(x1,y1,x2,y2,c);</translation>
    </message>
    <message>
        <source>图标组中截取一个图标显示:ICON(x1,y1,pn,xn,yn,n);</source>
        <translation>Show one icon of an icon sheet:ICON(x1,y1,pn,xn,yn,n);</translation>
    </message>
    <message>
        <source>定义且显示一副背景图片:BPIC(m,x1,y1,pn);</source>
        <translation>Define and show a background picture:BPIC(m,x1,y1,pn);</translation>
    </message>
    <message>
        <source>叠加显示16点阵汉字:PS16(m,x1,y1,str,c,lx);</source>
        <translation>Overlay 16-dot text:PS16(m,x1,y1,str,c,lx);</translation>
    </message>
    <message>
        <source>叠加显示24点阵汉字:PS24(m,x1,y1,str,c,lx);</source>
        <translation>Overlay 24-dot text:PS24(m,x1,y1,str,c,lx);</translation>
    </message>
    <message>
        <source>叠加显示32点阵汉字:PS32(m,x1,y1,str,c,lx);</source>
        <translation>Overlay 32-dot text:PS32(m,x1,y1,str,c,lx);</translation>
    </message>
    <message>
        <source>叠加显示48点阵汉字:PS48(m,x1,y1,str,c,lx);</source>
        <translation>Overlay 48-dot text:PS48(m,x1,y1,str,c,lx);</translation>
    </message>
    <message>
        <source>叠加显示64点阵汉字:PS64(m,x1,y1,str,c,lx);</source>
        <translation>Overlay 64-dot text:PS64(m,x1,y1,str,c,lx);</translation>
    </message>
    <message>
        <source>ICON(%1,%2,%3,%4,%5,%6)：图标的横向和纵向个数不能为0</source>
        <translation>ICON(%1,%2,%3,%4,%5,%6): the icon counts across and down must not be 0</translation>
    </message>
    <message>
        <source>语法描述:</source>
        <translation>Syntax:</translation>
    </message>
    <message>
        <source>参数:</source>
        <translation> Parameters:</translation>
    </message>
</context>
<context>
    <name>field</name>
    <message>
        <source>延时:(ms)</source>
        <translation>Delay (ms)</translation>
    </message>
    <message>
        <source>波特率</source>
        <translation>Baud rate</translation>
    </message>
    <message>
        <source>点阵</source>
        <translation>Dot size</translation>
    </message>
    <message>
        <source>偏差：X</source>
        <translation>X offset</translation>
    </message>
    <message>
        <source>偏差：Y</source>
        <translation>Y offset</translation>
    </message>
    <message>
        <source>大小：高</source>
        <translation>Height</translation>
    </message>
    <message>
        <source>宽</source>
        <translation>Width</translation>
    </message>
    <message>
        <source>图片编号</source>
        <translation>Picture number</translation>
    </message>
</context>
<context>
    <name>files</name>
    <message>
        <source>%1：无法读取</source>
        <translation>%1: cannot be read</translation>
    </message>
    <message>
        <source>无法写入 %1</source>
        <translation>Cannot write %1</translation>
    </message>
    <message>
        <source>无法读取 %1：不是文件</source>
        <translation>Cannot read %1: not a file</translation>
    </message>
    <message>
        <source>无法打开 %1：%2</source>
        <translation>Cannot open %1: %2</translation>
    </message>
    <message>
        <source>无法读取 %1</source>
        <translation>Cannot read %1</translation>
    </message>
    <message>
        <source>无法打开工作映像</source>
        <translation>Cannot open the work image</translation>
    </message>
    <message>
        <source>无法读取工作映像</source>
        <translation>Cannot read the work image</translation>
    </message>
    <message>
        <source>无法写入工作映像</source>
        <translation>Cannot write the work image</translation>
    </message>
    <message>
        <source>（另有%1个页面文件）</source>
        <translation> (and %1 more page files)</translation>
    </message>
    <message>
        <source>无法写入</source>
        <translation>Cannot write</translation>
    </message>
    <message>
        <source>无法创建文件夹 %1：%2</source>
        <translation>Cannot create the folder %1: %2</translation>
    </message>
</context>
<context>
    <name>firmware</name>
    <message>
        <source>不是有效的GBK（代码页936）：第%1个字节0x%2</source>
        <translation>not valid GBK (code page 936): byte %1, 0x%2</translation>
    </message>
    <message>
        <source>不是有效的UTF-8：第%1个字节0x%2</source>
        <translation>not valid UTF-8: byte %1, 0x%2</translation>
    </message>
    <message>
        <source>“%1”不在代码页936中，模块无法显示</source>
        <translation>&quot;%1&quot; is not in code page 936: the module cannot show it</translation>
    </message>
    <message>
        <source>固件文件夹 %1 不存在</source>
        <translation>the firmware folder %1 does not exist</translation>
    </message>
    <message>
        <source>无法读取文件夹 %1：%2</source>
        <translation>cannot read the folder %1: %2</translation>
    </message>
</context>
<context>
    <name>flash</name>
    <message>
        <source>文件长度非法！</source>
        <translation>Invalid file length!</translation>
    </message>
    <message>
        <source>超长，请重新设置</source>
        <translation>Too long: please change the allocation.</translation>
    </message>
    <message>
        <source>配置更改成功，请立即上传配置到GPU（串口命令页面），并生产相应的数据，也上传到GPU，否则显示可能紊乱！</source>
        <translation>Configuration changed. Upload the configuration to the GPU now (Serial commands tab), then make the matching data and upload it too, or the display may be garbled!</translation>
    </message>
</context>
<context>
    <name>fonts</name>
    <message>
        <source>slot %1, %2：%3</source>
        <translation>slot %1, %2: %3</translation>
    </message>
    <message>
        <source>序号</source>
        <translation>No.</translation>
    </message>
    <message>
        <source>宽</source>
        <translation>Width</translation>
    </message>
    <message>
        <source>高</source>
        <translation>Height</translation>
    </message>
    <message>
        <source>内容字</source>
        <translation>Characters</translation>
    </message>
    <message>
        <source>字体</source>
        <translation>Face</translation>
    </message>
    <message>
        <source>字宽</source>
        <translation>Font W</translation>
    </message>
    <message>
        <source>字高</source>
        <translation>Font H</translation>
    </message>
    <message>
        <source>X偏差</source>
        <translation>X offset</translation>
    </message>
    <message>
        <source>Y偏差</source>
        <translation>Y offset</translation>
    </message>
    <message>
        <source>状态</source>
        <translation>State</translation>
    </message>
    <message>
        <source>编辑中</source>
        <translation>Editing</translation>
    </message>
    <message>
        <source>字体槽%1：%2个字形</source>
        <translation>slot %1: glyphs: %2</translation>
    </message>
    <message>
        <source>，字体%1</source>
        <translation>, face %1</translation>
    </message>
    <message>
        <source>（没有安装“%1”）</source>
        <translation> (&quot;%1&quot; is not installed)</translation>
    </message>
    <message>
        <source>字形数据：字节0x%1至0x%2</source>
        <translation>glyph data: bytes 0x%1 to 0x%2</translation>
    </message>
    <message>
        <source>%1点阵：索引只能容纳512项；未写入：%2</source>
        <translation>%1 dots: the index holds 512 entries; left out: %2</translation>
    </message>
    <message>
        <source>字形数据区已满；未写入：%1</source>
        <translation>the glyph data area is full; left out: %1</translation>
    </message>
    <message>
        <source>%1：写入%2个字形，字节0x%3至0x%4</source>
        <translation>%1: %2 glyphs written, bytes 0x%3 to 0x%4</translation>
    </message>
    <message>
        <source>%1：没有安装“%2”，改用%3绘制</source>
        <translation>%1: &quot;%2&quot; is not installed; drawn with %3</translation>
    </message>
    <message>
        <source>%1：从编码%2起的%3个字形超出区域（0x%4至0x%5），没有写入</source>
        <translation>%1: %3 glyphs from code %2 on did not fit the region (0x%4 to 0x%5) and were not written</translation>
    </message>
    <message>
        <source>%1：无法作为字体打开</source>
        <translation>%1: cannot be opened as a font</translation>
    </message>
    <message>
        <source>没有可为“%1”打开的已安装字体</source>
        <translation>no installed font can be opened for &quot;%1&quot;</translation>
    </message>
    <message>
        <source>这个字体无法按高%1、宽%2绘制</source>
        <translation>the face cannot be drawn at height %1, width %2</translation>
    </message>
    <message>
        <source>点阵大小%1超出工作位图（1至98）</source>
        <translation>dot size %1 is not one the work bitmap can hold (1 to 98)</translation>
    </message>
    <message>
        <source>字体的高与宽必须在-1000与1000像素之间</source>
        <translation>font height and width must lie between -1000 and 1000 pixels</translation>
    </message>
    <message>
        <source>偏差必须在-10000与10000像素之间</source>
        <translation>offsets must lie between -10000 and 10000 pixels</translation>
    </message>
    <message>
        <source>没有为“%1”安装的字体</source>
        <translation>no installed font for &quot;%1&quot;</translation>
    </message>
    <message>
        <source>这个点阵字体没有可用来绘制的大小</source>
        <translation>the bitmap face has no size to draw with</translation>
    </message>
</context>
<context>
    <name>form</name>
    <message>
        <source>上传配置信息</source>
        <translation>Upload configuration</translation>
    </message>
    <message>
        <source>上传12点阵字库</source>
        <translation>Upload 12-dot font</translation>
    </message>
    <message>
        <source>上传16点阵字库</source>
        <translation>Upload 16-dot font</translation>
    </message>
    <message>
        <source>上传16点阵ASC</source>
        <translation>Upload 16-dot ASC</translation>
    </message>
    <message>
        <source>上传24~64点阵字库</source>
        <translation variants="yes">
            <lengthvariant>Upload 24~64-dot fonts</lengthvariant>
            <lengthvariant>Upload 24~64-dot</lengthvariant>
        </translation>
    </message>
    <message>
        <source>上传页面信息</source>
        <translation>Upload pages</translation>
    </message>
    <message>
        <source>上传图形信息</source>
        <translation>Upload pictures</translation>
    </message>
    <message>
        <source>上传24点阵全字库</source>
        <translation variants="yes">
            <lengthvariant>Upload 24-dot full font</lengthvariant>
            <lengthvariant>24-dot full font</lengthvariant>
        </translation>
    </message>
    <message>
        <source>上传32点阵全字库</source>
        <translation variants="yes">
            <lengthvariant>Upload 32-dot full font</lengthvariant>
            <lengthvariant>32-dot full font</lengthvariant>
        </translation>
    </message>
    <message>
        <source>上传48点阵全字库</source>
        <translation variants="yes">
            <lengthvariant>Upload 48-dot full font</lengthvariant>
            <lengthvariant>48-dot full font</lengthvariant>
        </translation>
    </message>
    <message>
        <source>上传16点阵GBK全字库</source>
        <translation variants="yes">
            <lengthvariant>Upload 16-dot GBK full font</lengthvariant>
            <lengthvariant>16-dot GBK full font</lengthvariant>
        </translation>
    </message>
    <message>
        <source>上传24点阵GBK全字库</source>
        <translation variants="yes">
            <lengthvariant>Upload 24-dot GBK full font</lengthvariant>
            <lengthvariant>24-dot GBK full font</lengthvariant>
        </translation>
    </message>
    <message>
        <source>上传32点阵GBK全字库</source>
        <translation variants="yes">
            <lengthvariant>Upload 32-dot GBK full font</lengthvariant>
            <lengthvariant>32-dot GBK full font</lengthvariant>
        </translation>
    </message>
    <message>
        <source>关闭</source>
        <translation>Close port</translation>
    </message>
    <message>
        <source>打开</source>
        <translation>Open port</translation>
    </message>
    <message>
        <source>语法描述：</source>
        <translation>Syntax:</translation>
    </message>
    <message>
        <source>串口选择</source>
        <translation>Serial port</translation>
    </message>
    <message>
        <source>选择串口：</source>
        <translation variants="yes">
            <lengthvariant>Serial port:</lengthvariant>
            <lengthvariant>Port:</lengthvariant>
        </translation>
    </message>
    <message>
        <source>波特率：</source>
        <translation>Baud rate:</translation>
    </message>
    <message>
        <source>延时:(ms)</source>
        <translation variants="yes">
            <lengthvariant>Delay (ms):</lengthvariant>
            <lengthvariant>Delay:</lengthvariant>
        </translation>
    </message>
    <message>
        <source>打开串口</source>
        <translation>Open port</translation>
    </message>
    <message>
        <source>数据上传</source>
        <translation>Upload</translation>
    </message>
    <message>
        <source>选中项全部上传</source>
        <translation variants="yes">
            <lengthvariant>Upload all ticked items</lengthvariant>
            <lengthvariant>Upload ticked</lengthvariant>
        </translation>
    </message>
    <message>
        <source>全部上传</source>
        <translation>Upload all</translation>
    </message>
    <message>
        <source>只传改动</source>
        <translation>Changes only</translation>
    </message>
    <message>
        <source>串口命令接收区</source>
        <translation>Serial receive area</translation>
    </message>
    <message>
        <source>DS12(0,0,&apos;串口命令发送区，可以在此书写GPU命令，发送到屏&apos;,15);</source>
        <translation>DS12(0,0,&apos;Send area - write GPU commands here and send them to the module&apos;,15);</translation>
    </message>
    <message>
        <source>批界面序号：</source>
        <translation>Page no.:</translation>
    </message>
    <message>
        <source>描述：</source>
        <translation variants="yes">
            <lengthvariant>Description:</lengthvariant>
            <lengthvariant>Note:</lengthvariant>
        </translation>
    </message>
    <message>
        <source>存入列表</source>
        <translation variants="yes">
            <lengthvariant>Store in list</lengthvariant>
            <lengthvariant>Store</lengthvariant>
        </translation>
    </message>
    <message>
        <source>进入模拟界面设计</source>
        <translation variants="yes">
            <lengthvariant>Enter the simulated page designer</lengthvariant>
            <lengthvariant>Page designer</lengthvariant>
        </translation>
    </message>
    <message>
        <source>发送指令</source>
        <translation>Send lines</translation>
    </message>
    <message>
        <source>整体发送</source>
        <translation>Send all</translation>
    </message>
    <message>
        <source>基本绘图指令</source>
        <translation>Drawing commands</translation>
    </message>
    <message>
        <source>清屏:CLS</source>
        <translation>Clear screen:CLS</translation>
    </message>
    <message>
        <source>画点:PS</source>
        <translation>Point:PS</translation>
    </message>
    <message>
        <source>画线:PL</source>
        <translation>Line:PL</translation>
    </message>
    <message>
        <source>空心方框:BOX</source>
        <translation>Box:BOX</translation>
    </message>
    <message>
        <source>实心方框:BOXF</source>
        <translation>Filled box:BOXF</translation>
    </message>
    <message>
        <source>画园:CIR</source>
        <translation>Circle:CIR</translation>
    </message>
    <message>
        <source>画实心园:CIRF</source>
        <translation>Filled circle:CIRF</translation>
    </message>
    <message>
        <source>圆角方框:CBOX(暂不支持)</source>
        <translation variants="yes">
            <lengthvariant>Rounded box:CBOX(not supported)</lengthvariant>
            <lengthvariant>Rounded box:CBOX(n/a)</lengthvariant>
        </translation>
    </message>
    <message>
        <source>圆角实心方框:CBOF(暂不支持)</source>
        <translation variants="yes">
            <lengthvariant>Filled rounded box:CBOF(not supported)</lengthvariant>
            <lengthvariant>Filled rounded box:CBOF(n/a)</lengthvariant>
        </translation>
    </message>
    <message>
        <source>汉字显示指令</source>
        <translation>Text commands</translation>
    </message>
    <message>
        <source>12点阵显示:DS12</source>
        <translation>12-dot text:DS12</translation>
    </message>
    <message>
        <source>16点阵显示:DS16</source>
        <translation>16-dot text:DS16</translation>
    </message>
    <message>
        <source>24点阵显示:DS24</source>
        <translation>24-dot text:DS24</translation>
    </message>
    <message>
        <source>32点阵显示:DS32</source>
        <translation>32-dot text:DS32</translation>
    </message>
    <message>
        <source>48点阵显示:DS48</source>
        <translation>48-dot text:DS48</translation>
    </message>
    <message>
        <source>64点阵显示:DS64</source>
        <translation>64-dot text:DS64</translation>
    </message>
    <message>
        <source>12段落显示:BS12</source>
        <translation>12-dot paragraph:BS12</translation>
    </message>
    <message>
        <source>16段落显示:BS16</source>
        <translation>16-dot paragraph:BS16</translation>
    </message>
    <message>
        <source>24段落显示:BS24</source>
        <translation>24-dot paragraph:BS24</translation>
    </message>
    <message>
        <source>颜色相关指令</source>
        <translation>Colour commands</translation>
    </message>
    <message>
        <source>设置索引色:SCC</source>
        <translation>Set palette colour:SCC</translation>
    </message>
    <message>
        <source>设置背景色:SBC</source>
        <translation>Set background:SBC</translation>
    </message>
    <message>
        <source>图形与汉字叠加</source>
        <translation variants="yes">
            <lengthvariant>Pictures and overlaid text</lengthvariant>
            <lengthvariant>Pictures, overlays</lengthvariant>
        </translation>
    </message>
    <message>
        <source>显示图片:PIC</source>
        <translation>Picture:PIC</translation>
    </message>
    <message>
        <source>显示图标:ICON</source>
        <translation>Icon:ICON</translation>
    </message>
    <message>
        <source>显示背景图:BPIC</source>
        <translation>Background picture:BPIC</translation>
    </message>
    <message>
        <source>叠加16点阵汉字:PS16</source>
        <translation>16-dot overlay text:PS16</translation>
    </message>
    <message>
        <source>叠加24点阵汉字:PS24</source>
        <translation>24-dot overlay text:PS24</translation>
    </message>
    <message>
        <source>叠加32点阵汉字:PS32</source>
        <translation>32-dot overlay text:PS32</translation>
    </message>
    <message>
        <source>叠加48点阵汉字:PS48</source>
        <translation>48-dot overlay text:PS48</translation>
    </message>
    <message>
        <source>叠加64点阵汉字:PS64</source>
        <translation>64-dot overlay text:PS64</translation>
    </message>
    <message>
        <source>曲线相关指令</source>
        <translation>Curve commands</translation>
    </message>
    <message>
        <source>曲线控件设置:DQX(暂不支持)</source>
        <translation variants="yes">
            <lengthvariant>Set up curve:DQX(not supported)</lengthvariant>
            <lengthvariant>Set up curve:DQX(n/a)</lengthvariant>
        </translation>
    </message>
    <message>
        <source>刷新曲线:RQX(暂不支持)</source>
        <translation variants="yes">
            <lengthvariant>Redraw curve:RQX(not supported)</lengthvariant>
            <lengthvariant>Redraw curve:RQX(n/a)</lengthvariant>
        </translation>
    </message>
    <message>
        <source>送一个数据点:Qn(暂不支持)</source>
        <translation variants="yes">
            <lengthvariant>Add a data point:Qn(not supported)</lengthvariant>
            <lengthvariant>Add a data point:Qn(n/a)</lengthvariant>
        </translation>
    </message>
    <message>
        <source>推移一个数据点:Sn(暂不支持)</source>
        <translation variants="yes">
            <lengthvariant>Shift in a data point:Sn(not supported)</lengthvariant>
            <lengthvariant>Shift in a data point:Sn(n/a)</lengthvariant>
        </translation>
    </message>
    <message>
        <source>菜单相关指令</source>
        <translation>Menu commands</translation>
    </message>
    <message>
        <source>触摸相关指令</source>
        <translation>Touch commands</translation>
    </message>
    <message>
        <source>系统相关指令</source>
        <translation>System commands</translation>
    </message>
    <message>
        <source>传回序列号:INF(暂不支持)</source>
        <translation variants="yes">
            <lengthvariant>Report serial number:INF(not supported)</lengthvariant>
            <lengthvariant>Report serial number:INF(n/a)</lengthvariant>
        </translation>
    </message>
    <message>
        <source>显示序列号:SNF(暂不支持)</source>
        <translation variants="yes">
            <lengthvariant>Show serial number:SNF(not supported)</lengthvariant>
            <lengthvariant>Show serial number:SNF(n/a)</lengthvariant>
        </translation>
    </message>
    <message>
        <source>设置原点:SXY(暂不支持)</source>
        <translation variants="yes">
            <lengthvariant>Set origin:SXY(not supported)</lengthvariant>
            <lengthvariant>Set origin:SXY(n/a)</lengthvariant>
        </translation>
    </message>
    <message>
        <source>页面基本属性</source>
        <translation>Page properties</translation>
    </message>
    <message>
        <source>分辨率：</source>
        <translation variants="yes">
            <lengthvariant>Resolution:</lengthvariant>
            <lengthvariant>Screen:</lengthvariant>
        </translation>
    </message>
    <message>
        <source>导入命令</source>
        <translation variants="yes">
            <lengthvariant>Import commands</lengthvariant>
            <lengthvariant>Import</lengthvariant>
        </translation>
    </message>
    <message>
        <source>刷新</source>
        <translation variants="yes">
            <lengthvariant>Refresh</lengthvariant>
            <lengthvariant>R</lengthvariant>
        </translation>
    </message>
    <message>
        <source>执行命令</source>
        <translation variants="yes">
            <lengthvariant>Run the commands</lengthvariant>
            <lengthvariant>Run all</lengthvariant>
        </translation>
    </message>
    <message>
        <source>结束设计</source>
        <translation>End design</translation>
    </message>
    <message>
        <source>当前语句：</source>
        <translation>Current command:</translation>
    </message>
    <message>
        <source>设置24点阵汉字</source>
        <translation variants="yes">
            <lengthvariant>Set up the 24-dot CJK (Chinese character) slot</lengthvariant>
            <lengthvariant>24-dot CJK</lengthvariant>
        </translation>
    </message>
    <message>
        <source>设置24点阵字符</source>
        <translation variants="yes">
            <lengthvariant>Set up the 24-dot letter (proportional) slot</lengthvariant>
            <lengthvariant>24-dot letters</lengthvariant>
        </translation>
    </message>
    <message>
        <source>设置32点阵汉字</source>
        <translation variants="yes">
            <lengthvariant>Set up the 32-dot CJK (Chinese character) slot</lengthvariant>
            <lengthvariant>32-dot CJK</lengthvariant>
        </translation>
    </message>
    <message>
        <source>设置32点阵字符</source>
        <translation variants="yes">
            <lengthvariant>Set up the 32-dot letter (proportional) slot</lengthvariant>
            <lengthvariant>32-dot letters</lengthvariant>
        </translation>
    </message>
    <message>
        <source>设置48点阵汉字</source>
        <translation variants="yes">
            <lengthvariant>Set up the 48-dot CJK (Chinese character) slot</lengthvariant>
            <lengthvariant>48-dot CJK</lengthvariant>
        </translation>
    </message>
    <message>
        <source>设置48点阵字符</source>
        <translation variants="yes">
            <lengthvariant>Set up the 48-dot letter (proportional) slot</lengthvariant>
            <lengthvariant>48-dot letters</lengthvariant>
        </translation>
    </message>
    <message>
        <source>设置64点阵汉字</source>
        <translation variants="yes">
            <lengthvariant>Set up the 64-dot CJK (Chinese character) slot</lengthvariant>
            <lengthvariant>64-dot CJK</lengthvariant>
        </translation>
    </message>
    <message>
        <source>设置64点阵字符</source>
        <translation variants="yes">
            <lengthvariant>Set up the 64-dot letter (proportional) slot</lengthvariant>
            <lengthvariant>64-dot letters</lengthvariant>
        </translation>
    </message>
    <message>
        <source>字体编辑</source>
        <translation>Font editor</translation>
    </message>
    <message>
        <source>字体：</source>
        <translation>Face:</translation>
    </message>
    <message>
        <source>字体演示</source>
        <translation>Sample</translation>
    </message>
    <message>
        <source>大小： 高</source>
        <translation variants="yes">
            <lengthvariant>Size: height</lengthvariant>
            <lengthvariant>Size: H</lengthvariant>
        </translation>
    </message>
    <message>
        <source>宽：</source>
        <translation variants="yes">
            <lengthvariant>Width:</lengthvariant>
            <lengthvariant>W:</lengthvariant>
        </translation>
    </message>
    <message>
        <source>点阵：</source>
        <translation variants="yes">
            <lengthvariant>Dot size:</lengthvariant>
            <lengthvariant>Dots:</lengthvariant>
        </translation>
    </message>
    <message>
        <source>类型：</source>
        <translation>Type:</translation>
    </message>
    <message>
        <source>汉字</source>
        <translation variants="yes">
            <lengthvariant>Chinese characters, fixed width</lengthvariant>
            <lengthvariant>CJK</lengthvariant>
        </translation>
    </message>
    <message>
        <source>英文字母</source>
        <translation variants="yes">
            <lengthvariant>Letters, proportional width</lengthvariant>
            <lengthvariant>Letters</lengthvariant>
        </translation>
    </message>
    <message>
        <source>偏差：X</source>
        <translation variants="yes">
            <lengthvariant>Offset: X</lengthvariant>
            <lengthvariant>X:</lengthvariant>
        </translation>
    </message>
    <message>
        <source>Y：</source>
        <translation variants="yes">
            <lengthvariant>Offset: Y</lengthvariant>
            <lengthvariant>Y:</lengthvariant>
        </translation>
    </message>
    <message>
        <source>汉字及字符：</source>
        <translation>Characters:</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>设置</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>测试：</source>
        <translation>Test:</translation>
    </message>
    <message>
        <source>测试汉字：</source>
        <translation variants="yes">
            <lengthvariant>Test character:</lengthvariant>
            <lengthvariant>Test char:</lengthvariant>
        </translation>
    </message>
    <message>
        <source>测试位置</source>
        <translation variants="yes">
            <lengthvariant>Test position</lengthvariant>
            <lengthvariant>Test pos.</lengthvariant>
        </translation>
    </message>
    <message>
        <source>生产所有抽取式汉字数据</source>
        <translation variants="yes">
            <lengthvariant>Make the data of all extracted characters</lengthvariant>
            <lengthvariant>Make extracted fonts</lengthvariant>
        </translation>
    </message>
    <message>
        <source>当前字宽（含测试）：</source>
        <translation>Glyph widths (incl. test):</translation>
    </message>
    <message>
        <source>当前字</source>
        <translation>Glyph</translation>
    </message>
    <message>
        <source>宽（含</source>
        <translation>widths</translation>
    </message>
    <message>
        <source>测试</source>
        <translation>(incl.</translation>
    </message>
    <message>
        <source>）：</source>
        <translation>test):</translation>
    </message>
    <message>
        <source>生产8X16 ASC 点阵</source>
        <translation variants="yes">
            <lengthvariant>Make 8X16 ASC font</lengthvariant>
            <lengthvariant>Make 8X16 ASC</lengthvariant>
        </translation>
    </message>
    <message>
        <source>大点阵全字库生产点阵数据</source>
        <translation>Make full fonts</translation>
    </message>
    <message>
        <source>生产12点阵字体</source>
        <translation variants="yes">
            <lengthvariant>Make 12-dot full font</lengthvariant>
            <lengthvariant>Make 12-dot</lengthvariant>
        </translation>
    </message>
    <message>
        <source>生产16点阵字体</source>
        <translation variants="yes">
            <lengthvariant>Make 16-dot full font</lengthvariant>
            <lengthvariant>Make 16-dot</lengthvariant>
        </translation>
    </message>
    <message>
        <source>生产24点阵字体</source>
        <translation variants="yes">
            <lengthvariant>Make 24-dot full font</lengthvariant>
            <lengthvariant>Make 24-dot</lengthvariant>
        </translation>
    </message>
    <message>
        <source>生产32点阵字体</source>
        <translation variants="yes">
            <lengthvariant>Make 32-dot full font</lengthvariant>
            <lengthvariant>Make 32-dot</lengthvariant>
        </translation>
    </message>
    <message>
        <source>生产48点阵字体</source>
        <translation variants="yes">
            <lengthvariant>Make 48-dot full font</lengthvariant>
            <lengthvariant>Make 48-dot</lengthvariant>
        </translation>
    </message>
    <message>
        <source>生产16点阵GBK字体</source>
        <translation variants="yes">
            <lengthvariant>Make 16-dot GBK full font</lengthvariant>
            <lengthvariant>Make 16-dot GBK</lengthvariant>
        </translation>
    </message>
    <message>
        <source>生产24点阵GBK字体</source>
        <translation variants="yes">
            <lengthvariant>Make 24-dot GBK full font</lengthvariant>
            <lengthvariant>Make 24-dot GBK</lengthvariant>
        </translation>
    </message>
    <message>
        <source>生产32点阵GBK字体</source>
        <translation variants="yes">
            <lengthvariant>Make 32-dot GBK full font</lengthvariant>
            <lengthvariant>Make 32-dot GBK</lengthvariant>
        </translation>
    </message>
    <message>
        <source>生产全部数据</source>
        <translation>Make all data</translation>
    </message>
    <message>
        <source>上</source>
        <translation variants="yes">
            <lengthvariant>Move up a pixel</lengthvariant>
            <lengthvariant>U</lengthvariant>
        </translation>
    </message>
    <message>
        <source>下</source>
        <translation variants="yes">
            <lengthvariant>Move down a pixel</lengthvariant>
            <lengthvariant>D</lengthvariant>
        </translation>
    </message>
    <message>
        <source>左</source>
        <translation variants="yes">
            <lengthvariant>Move left a pixel</lengthvariant>
            <lengthvariant>L</lengthvariant>
        </translation>
    </message>
    <message>
        <source>右</source>
        <translation variants="yes">
            <lengthvariant>Move right a pixel</lengthvariant>
            <lengthvariant>R</lengthvariant>
        </translation>
    </message>
    <message>
        <source>开始设置12点阵数据</source>
        <translation>Set up 12-dot font</translation>
    </message>
    <message>
        <source>开始设置16点阵数据</source>
        <translation>Set up 16-dot font</translation>
    </message>
    <message>
        <source>收集页面字符</source>
        <translation>Collect page characters</translation>
    </message>
    <message>
        <source>图片编号：</source>
        <translation variants="yes">
            <lengthvariant>Picture number:</lengthvariant>
            <lengthvariant>Picture:</lengthvariant>
        </translation>
    </message>
    <message>
        <source>图片处理</source>
        <translation>Convert</translation>
    </message>
    <message>
        <source>生产全部图片的数据</source>
        <translation>Make all picture data</translation>
    </message>
    <message>
        <source>颜色计算</source>
        <translation>Colour calculator</translation>
    </message>
    <message>
        <source>16进制值：</source>
        <translation>Hex value:</translation>
    </message>
    <message>
        <source>颜色</source>
        <translation variants="yes">
            <lengthvariant>Pick a colour</lengthvariant>
            <lengthvariant>...</lengthvariant>
        </translation>
    </message>
    <message>
        <source>GPU颜色值：</source>
        <translation>GPU colour:</translation>
    </message>
    <message>
        <source>(0x0000）</source>
        <translation>(0x0000)</translation>
    </message>
    <message>
        <source>转换</source>
        <translation>Convert</translation>
    </message>
    <message>
        <source>内存分配：</source>
        <translation>Memory allocation:</translation>
    </message>
    <message>
        <source>区域：</source>
        <translation>Area:</translation>
    </message>
    <message>
        <source>长度：（单位：字节）</source>
        <translation>Length (bytes):</translation>
    </message>
    <message>
        <source>图形存储区</source>
        <translation>Picture area</translation>
    </message>
    <message>
        <source>24点阵GB2312全字库</source>
        <translation variants="yes">
            <lengthvariant>24-dot GB2312 full font</lengthvariant>
            <lengthvariant>24-dot GB2312</lengthvariant>
        </translation>
    </message>
    <message>
        <source>32点阵GB2312全字库</source>
        <translation variants="yes">
            <lengthvariant>32-dot GB2312 full font</lengthvariant>
            <lengthvariant>32-dot GB2312</lengthvariant>
        </translation>
    </message>
    <message>
        <source>48点阵GB2312全字库</source>
        <translation variants="yes">
            <lengthvariant>48-dot GB2312 full font</lengthvariant>
            <lengthvariant>48-dot GB2312</lengthvariant>
        </translation>
    </message>
    <message>
        <source>16点阵GBK全字库</source>
        <translation variants="yes">
            <lengthvariant>16-dot GBK full font</lengthvariant>
            <lengthvariant>16-dot GBK</lengthvariant>
        </translation>
    </message>
    <message>
        <source>24点阵GBK全字库</source>
        <translation variants="yes">
            <lengthvariant>24-dot GBK full font</lengthvariant>
            <lengthvariant>24-dot GBK</lengthvariant>
        </translation>
    </message>
    <message>
        <source>32点阵GBK全字库</source>
        <translation variants="yes">
            <lengthvariant>32-dot GBK full font</lengthvariant>
            <lengthvariant>32-dot GBK</lengthvariant>
        </translation>
    </message>
    <message>
        <source>计算长度且存储</source>
        <translation variants="yes">
            <lengthvariant>Compute the length and store it</lengthvariant>
            <lengthvariant>Calc and store</lengthvariant>
        </translation>
    </message>
    <message>
        <source>总长度：</source>
        <translation variants="yes">
            <lengthvariant>Total length:</lengthvariant>
            <lengthvariant>Total:</lengthvariant>
        </translation>
    </message>
    <message>
        <source>对照表：</source>
        <translation>Flash sizes:</translation>
    </message>
    <message>
        <source>2M存储器（25Q16），总长度：2097152</source>
        <translation>2M flash (25Q16), total length: 2097152</translation>
    </message>
    <message>
        <source>4M存储器（25Q32），总长度：4194304</source>
        <translation>4M flash (25Q32), total length: 4194304</translation>
    </message>
    <message>
        <source>8M存储器（25Q64），总长度：8338608</source>
        <translation>8M flash (25Q64), total length: 8338608</translation>
    </message>
    <message>
        <source>串口命令</source>
        <translation>Serial commands</translation>
    </message>
    <message>
        <source>界面设计</source>
        <translation>Page design</translation>
    </message>
    <message>
        <source>字体点阵</source>
        <translation>Fonts</translation>
    </message>
    <message>
        <source>图形处理</source>
        <translation>Pictures</translation>
    </message>
    <message>
        <source>系统设置</source>
        <translation>Settings</translation>
    </message>
    <message>
        <source>帮助与说明</source>
        <translation>Help</translation>
    </message>
    <message>
        <source>只发送模块上与工作映像不同的扇区；上次中断的上传从断处接着传</source>
        <translation>Send only the sectors where the module differs from the work image; an interrupted upload carries on where it stopped.</translation>
    </message>
    <message>
        <source>Tarnic V4.2 B1020(GBK需应用于V4.0以上版本的串口屏,最大支持8M存储器)</source>
        <translation>Tarnic V4.2 B1020 (GBK needs module firmware V4.0 or later; up to 8M flash)</translation>
    </message>
    <message>
        <source>Tarnic V3.0 B1229(仅应用于V3.0以上版本的串口屏)</source>
        <translation>Tarnic V3.0 B1229 (only for modules with firmware V3.0 or later)</translation>
    </message>
    <message>
        <source>擦除空白扇区</source>
        <translation>Erase blank sectors</translation>
    </message>
    <message>
        <source>映像中空白的扇区也发送首块，让模块擦除其中的旧数据（用过的模块全部上传时勾选）</source>
        <translation>Also send the first block of the sectors that are blank in the image, so that the module erases the old data there (tick it when uploading everything to a used module)</translation>
    </message>
    <message>
        <source>上传记录</source>
        <translation>Upload log</translation>
    </message>
    <message>
        <source>本次运行中每次上传的计划、警告与结果，可复制</source>
        <translation>The plan, the warnings and the result of every upload of this run, to copy</translation>
    </message>
    <message>
        <source>参数</source>
        <translation>Key</translation>
    </message>
    <message>
        <source>值</source>
        <translation>Value</translation>
    </message>
    <message>
        <source>缩放：</source>
        <translation>Zoom:</translation>
    </message>
    <message>
        <source>适合窗口</source>
        <translation>Fit</translation>
    </message>
    <message>
        <source>同步到模块</source>
        <translation>Sync to module</translation>
    </message>
    <message>
        <source>勾选且串口打开时，每次修改后把页面整体发送到模块（每200毫秒最多一次）</source>
        <translation>While ticked and the port is open, the page is sent whole to the module after each change (at most once in 200 ms)</translation>
    </message>
    <message>
        <source>导出C代码</source>
        <translation>Export C code</translation>
    </message>
    <message>
        <source>把存储的页面、pic/ 的图片与 src/strings.txt 的文字写成单片机固件用的 C 源文件</source>
        <translation>write the stored pages, the pictures of pic/ and the texts of src/strings.txt as C sources for the microcontroller&apos;s firmware</translation>
    </message>
    <message>
        <source>模块显示：</source>
        <translation>On the module:</translation>
    </message>
</context>
<context>
    <name>language</name>
    <message>
        <source>中文</source>
        <translation>English</translation>
    </message>
</context>
<context>
    <name>link</name>
    <message>
        <source>命令已经超出串口屏缓冲区，后面的指令可能无法正确执行!</source>
        <translation>The commands overflow the module&apos;s buffer; the later ones may not run correctly!</translation>
    </message>
    <message>
        <source>批界面序号</source>
        <translation>Page no.</translation>
    </message>
    <message>
        <source>描述</source>
        <translation>Description</translation>
    </message>
    <message>
        <source>内容</source>
        <translation>Commands</translation>
    </message>
    <message>
        <source>无串口</source>
        <translation>No port</translation>
    </message>
    <message>
        <source>此串口已经打开</source>
        <translation>This port is already open.</translation>
    </message>
    <message>
        <source>打开串口出错<byte value="xd"/>
此串口不存在或被占用</source>
        <translation>Cannot open the port<byte value="xd"/>
It does not exist or is in use.</translation>
    </message>
    <message>
        <source>初始化缓冲区出错</source>
        <translation>Could not set up the port buffers.</translation>
    </message>
    <message>
        <source>当前用户无权使用此设备</source>
        <translation>The current user may not use this device</translation>
    </message>
    <message>
        <source>此设备属于%1组：执行 sudo usermod -aG %1 $USER，然后重新登录</source>
        <translation>The device belongs to the group %1: run sudo usermod -aG %1 $USER, then log in again</translation>
    </message>
</context>
<context>
    <name>manifest</name>
    <message>
        <source>区域名以“]”结尾</source>
        <translation>a region name ends with &quot;]&quot;</translation>
    </message>
    <message>
        <source>未知区域 %1</source>
        <translation>unknown region %1</translation>
    </message>
    <message>
        <source>[%1] 在这里第二次出现</source>
        <translation>[%1] stands here a second time</translation>
    </message>
    <message>
        <source>不是设置（键 = 值）：%1</source>
        <translation>not a setting (key = value): %1</translation>
    </message>
    <message>
        <source>第一个 [区域] 之前有设置</source>
        <translation>a setting before the first [region]</translation>
    </message>
    <message>
        <source>“pages”在这个区域中出现了两次</source>
        <translation>&quot;pages&quot; stands twice in this region</translation>
    </message>
    <message>
        <source>%1 不是存储器内的页范围 FIRST-END</source>
        <translation>%1 is not a page range FIRST-END within the flash</translation>
    </message>
    <message>
        <source>“pages”是空的</source>
        <translation>&quot;pages&quot; is empty</translation>
    </message>
    <message>
        <source>“%1”在这个区域中出现了两次</source>
        <translation>&quot;%1&quot; stands twice in this region</translation>
    </message>
    <message>
        <source>“%1”不是 SHA-256（64个十六进制数字）：%2</source>
        <translation>&quot;%1&quot; is not a SHA-256 (64 hex digits): %2</translation>
    </message>
    <message>
        <source>一项输入是 SHA-256 加上它是什么：%1</source>
        <translation>an input is a SHA-256 and what it is: %1</translation>
    </message>
    <message>
        <source>未知的键 %1（键有 pages、bytes、inputs、input）</source>
        <translation>unknown key %1 (the keys are pages, bytes, inputs, input)</translation>
    </message>
    <message>
        <source>[%1] 没有“%2”</source>
        <translation>[%1] has no &quot;%2&quot;</translation>
    </message>
</context>
<context>
    <name>pictures</name>
    <message>
        <source>高度或宽度超过1500，未处理</source>
        <translation>Height or width over 1500: not converted</translation>
    </message>
    <message>
        <source>处理完成！</source>
        <translation>Conversion finished!</translation>
    </message>
    <message>
        <source>当前图片空间已经&gt;1M,如果您使用的是2M存储器(25Q16),请不要上传，强行上传会覆盖其他数据！</source>
        <translation>The pictures now take more than 1M. If your module has 2M flash (25Q16), do not upload them: uploading anyway overwrites other data!</translation>
    </message>
    <message>
        <source>当前图片空间已经&gt;3M,如果您使用的是4M存储器(25Q32),请不要上传，强行上传会覆盖其他数据！</source>
        <translation>The pictures now take more than 3M. If your module has 4M flash (25Q32), do not upload them: uploading anyway overwrites other data!</translation>
    </message>
    <message>
        <source>当前图片空间已经大于图片预览空间，可能存在后面的图片显示不正常的情况！</source>
        <translation>The pictures now take more than the picture area set aside for them; the later pictures may not show correctly!</translation>
    </message>
    <message>
        <source>图片编号%1不在图片索引(0~511)之内，未处理</source>
        <translation>Picture number %1 is outside the picture index (0~511): not converted</translation>
    </message>
    <message>
        <source>%1：图片没有像素</source>
        <translation>%1: the picture has no pixels</translation>
    </message>
    <message>
        <source>JPEG 解码器无法启动：%1</source>
        <translation>the JPEG decoder cannot start: %1</translation>
    </message>
    <message>
        <source>不是 BMP 文件</source>
        <translation>not a BMP file</translation>
    </message>
    <message>
        <source>这种 BMP（OS/2 的头）不能读取</source>
        <translation>a BMP of this kind (an OS/2 header) cannot be read</translation>
    </message>
    <message>
        <source>宽度或高度为0</source>
        <translation>the width or the height is 0</translation>
    </message>
    <message>
        <source>BMP 文件不完整</source>
        <translation>the BMP file is cut short</translation>
    </message>
    <message>
        <source>压缩的 BMP（方式 %1）不能读取，请存为不压缩的</source>
        <translation>a compressed BMP (method %1) cannot be read: save it uncompressed</translation>
    </message>
    <message>
        <source>每个像素%1位的 BMP 不能读取</source>
        <translation>a BMP of %1 bits a pixel cannot be read</translation>
    </message>
    <message>
        <source>BMP 的像素不在调色板中</source>
        <translation>a pixel of the BMP is not in its palette</translation>
    </message>
    <message>
        <source>%1：这是每个通道%2位的 JPEG，模块的图片是每通道8位：请把它另存为每通道8位的 JPEG</source>
        <translation>%1: this JPEG has %2 bits per channel and the module&apos;s pictures have 8: save it with 8 bits per channel</translation>
    </message>
    <message>
        <source>调入：%1 (宽:%2  高:%3)</source>
        <translation>Loaded: %1 (width:%2  height:%3)</translation>
    </message>
    <message>
        <source>与</source>
        <translation> and </translation>
    </message>
    <message>
        <source>图片%1有%2个文件：%3；请只留下一个</source>
        <translation>picture %1 has %2 files: %3; keep only one of them</translation>
    </message>
    <message>
        <source>%1：PNG 文件读不出来（%2）</source>
        <translation>%1: the PNG file does not read (%2)</translation>
    </message>
    <message>
        <source>%1：PNG 写不出来</source>
        <translation>%1: the PNG cannot be written</translation>
    </message>
    <message>
        <source>%1：这是 %2 文件，不是 %3：请把它另存为 JPEG、PNG 或 BMP</source>
        <translation>%1: this is a %2 file, not a %3: save it as JPEG, PNG or BMP</translation>
    </message>
    <message>
        <source>%1：这是 %2 文件，不是 %3：请把它改名为 %4</source>
        <translation>%1: this is a %2 file, not a %3: rename it %4</translation>
    </message>
    <message>
        <source>%1：PNG 文件不完整：“%2”块超出了文件的结尾</source>
        <translation>%1: the PNG file is cut short: its &quot;%2&quot; chunk runs past the end of the file</translation>
    </message>
</context>
<context>
    <name>recipe</name>
    <message>
        <source>段名以“]”结尾</source>
        <translation>a section name ends with &quot;]&quot;</translation>
    </message>
    <message>
        <source>未知的字库“%1”</source>
        <translation>unknown font set &quot;%1&quot;</translation>
    </message>
    <message>
        <source>[%1] 在这里第二次出现（第一次在第%2行）</source>
        <translation>[%1] stands here a second time (first on line %2)</translation>
    </message>
    <message>
        <source>不是设置（键 = 值）：“%1”</source>
        <translation>not a setting (key = value): &quot;%1&quot;</translation>
    </message>
    <message>
        <source>第一个 [字库] 之前有设置</source>
        <translation>a setting before the first [font set]</translation>
    </message>
    <message>
        <source>未知的键“%1”（键有 face、type、height、width、x、y）</source>
        <translation>unknown key &quot;%1&quot; (the keys are face, type, height, width, x, y)</translation>
    </message>
    <message>
        <source>“%1”在这一段中出现了两次</source>
        <translation>&quot;%1&quot; stands twice in this section</translation>
    </message>
    <message>
        <source>“%1”不是不小于%2的整数：“%3”</source>
        <translation>&quot;%1&quot; is not a whole number of %2 or more: &quot;%3&quot;</translation>
    </message>
    <message>
        <source>“%1”不是整数：“%2”</source>
        <translation>&quot;%1&quot; is not a whole number: &quot;%2&quot;</translation>
    </message>
    <message>
        <source>“%1”必须在%2与%3像素之间，不能是“%4”</source>
        <translation>&quot;%1&quot; must lie between %2 and %3 pixels, not &quot;%4&quot;</translation>
    </message>
    <message>
        <source>“face”是空的</source>
        <translation>&quot;face&quot; is empty</translation>
    </message>
    <message>
        <source>“face”含有 NUL 字节</source>
        <translation>&quot;face&quot; holds a NUL byte</translation>
    </message>
    <message>
        <source>字体文件“%1”不存在</source>
        <translation>the font file &quot;%1&quot; does not exist</translation>
    </message>
    <message>
        <source>“type”是 fixed 或 proportional，不能是“%1”</source>
        <translation>&quot;type&quot; is fixed or proportional, not &quot;%1&quot;</translation>
    </message>
    <message>
        <source>“height”不能是0</source>
        <translation>&quot;height&quot; must not be 0</translation>
    </message>
    <message>
        <source>[%1] 没有 face</source>
        <translation>[%1] has no face</translation>
    </message>
    <message>
        <source>[%1] 没有 height</source>
        <translation>[%1] has no height</translation>
    </message>
    <message>
        <source>[pictures] 在这里第二次出现（第一次在第%1行）</source>
        <translation>[pictures] stands here a second time (first on line %1)</translation>
    </message>
    <message>
        <source>“%1”不是颜色的缩减方式（有 truncate、round、ordered、floyd-steinberg）</source>
        <translation>&quot;%1&quot; is no way of reducing colours (there are truncate, round, ordered, floyd-steinberg)</translation>
    </message>
    <message>
        <source>“background”是六位十六进制数 RRGGBB，不能是“%1”</source>
        <translation>&quot;background&quot; is six hexadecimal digits RRGGBB, not &quot;%1&quot;</translation>
    </message>
    <message>
        <source>“%1”不是1到%2的图片编号</source>
        <translation>&quot;%1&quot; is no picture number from 1 to %2</translation>
    </message>
    <message>
        <source>未知的键“%1”（[pictures] 的键有 background、reduction、picture N）</source>
        <translation>unknown key &quot;%1&quot; (the keys of [pictures] are background, reduction, picture N)</translation>
    </message>
</context>
<context>
    <name>record</name>
    <message>
        <source>不是“layout = BOUNDARIES”</source>
        <translation>not &quot;layout = BOUNDARIES&quot;</translation>
    </message>
    <message>
        <source>“layout”行之前有一段</source>
        <translation>a piece before the &quot;layout&quot; line</translation>
    </message>
    <message>
        <source>不是“FROM-TO SHA256”：“%1”</source>
        <translation>not &quot;FROM-TO SHA256&quot;: &quot;%1&quot;</translation>
    </message>
    <message>
        <source>“%1”不是页范围</source>
        <translation>&quot;%1&quot; is no page range</translation>
    </message>
    <message>
        <source>“%1”不是 SHA-256（64个十六进制数字）或“unknown”</source>
        <translation>&quot;%1&quot; is not a SHA-256 (64 hex digits) or &quot;unknown&quot;</translation>
    </message>
    <message>
        <source>页 %1 出现了两次</source>
        <translation>pages %1 twice</translation>
    </message>
</context>
<context>
    <name>recording</name>
    <message>
        <source>无法写入录音 %1</source>
        <translation>cannot write the recording %1</translation>
    </message>
    <message>
        <source>无法再写入录音 %1（磁盘满了吗？）</source>
        <translation>cannot write the recording %1 any more (is the disk full?)</translation>
    </message>
    <message>
        <source>不是“MILLISECONDS &gt; BYTES”或“MILLISECONDS &lt; BYTES”</source>
        <translation>not &quot;MILLISECONDS &gt; BYTES&quot; or &quot;MILLISECONDS &lt; BYTES&quot;</translation>
    </message>
    <message>
        <source>“%1”不是以毫秒计的时间</source>
        <translation>&quot;%1&quot; is no time in milliseconds</translation>
    </message>
    <message>
        <source>这一行没有时间</source>
        <translation>the line has no time</translation>
    </message>
    <message>
        <source>时间倒退了</source>
        <translation>the time goes back</translation>
    </message>
    <message>
        <source>行尾有一个“\”</source>
        <translation>a &quot;\&quot; at the end of the line</translation>
    </message>
    <message>
        <source>“\%1”不是转义（\\、\r、\n、\t、\xHH）</source>
        <translation>&quot;\%1&quot; is no escape (\\, \r, \n, \t, \xHH)</translation>
    </message>
</context>
<context>
    <name>strings</name>
    <message>
        <source>“%1”不在代码页936中，模块无法显示</source>
        <translation>&quot;%1&quot; is not in code page 936: the module cannot show it</translation>
    </message>
    <message>
        <source>不是 UTF-8</source>
        <translation>not UTF-8</translation>
    </message>
    <message>
        <source>要写成“名称 = 文字”</source>
        <translation>write it as &quot;name = text&quot;</translation>
    </message>
    <message>
        <source>名称“%1”在第%2行已经用过</source>
        <translation>the name &quot;%1&quot; is used on line %2 already</translation>
    </message>
    <message>
        <source>“%1”不是C语言的名称（字母、数字和_，不以数字或_开头，没有__）</source>
        <translation>&quot;%1&quot; is not a C name (letters, digits and _, not starting with a digit or _, no __)</translation>
    </message>
</context>
<context>
    <name>upload</name>
    <message>
        <source>BUP(%1,%2)的块%3次重发仍出错，上传停止</source>
        <translation>BUP(%1,%2): the block still fails after %3 resends; upload stopped</translation>
    </message>
    <message>
        <source>传输出错,Retry...</source>
        <translation>Transfer error, retrying...</translation>
    </message>
    <message>
        <source>写入中...</source>
        <translation>Writing...</translation>
    </message>
    <message>
        <source>第%1页的命令有%2字节，超过了1023字节，无法上传</source>
        <translation>Page %1 has %2 bytes of commands, more than 1023: cannot upload.</translation>
    </message>
    <message>
        <source>正在</source>
        <translation>Now: </translation>
    </message>
    <message>
        <source>上传完成</source>
        <translation>Upload finished</translation>
    </message>
    <message>
        <source>上传中断</source>
        <translation>Upload stopped</translation>
    </message>
    <message>
        <source>%1：%2/%3项，发送%4块，用时%5秒</source>
        <translation>%1: %2/%3 items, blocks sent: %4, time: %5 s</translation>
    </message>
    <message>
        <source>，%1段未变未发</source>
        <translation>, unchanged parts skipped: %1</translation>
    </message>
    <message>
        <source>，%1个空白扇区未发</source>
        <translation>, blank sectors skipped: %1</translation>
    </message>
    <message>
        <source>（%1/%2）</source>
        <translation> (%1/%2)</translation>
    </message>
    <message>
        <source>出错率%1%：重发%2次，多于模块收下的%3块，上传停止；请降低波特率或换用更短的线缆</source>
        <translation>Error rate %1%: %2 resends, more than the %3 blocks the module took; upload stopped. Lower the baud rate or use a shorter cable</translation>
    </message>
    <message>
        <source>，重发%1次（出错率%2%）</source>
        <translation>, resends: %1 (error rate %2%)</translation>
    </message>
    <message>
        <source>%1：映像中没有这个字库，模块自带的字库保留，不擦除</source>
        <translation>%1: the image holds no such font, so the module keeps the font it came with; nothing is erased</translation>
    </message>
    <message>
        <source>%1：第%2项，共%3项，已发送%4块，用时%5秒</source>
        <translation>%1: item %2 of %3, blocks sent: %4, time: %5 s</translation>
    </message>
    <message>
        <source>%1个扇区，%2块，%3 KiB，%4秒（%5波特）</source>
        <translation>sectors: %1, blocks: %2, %3 KiB, %4 s at %5 baud</translation>
    </message>
</context>
<context>
    <name>watch</name>
    <message>
        <source>“%1”的%2点阵字形，模块上没有（%3）</source>
        <translation>the %2-dot glyph of &quot;%1&quot; is not on the module (%3)</translation>
    </message>
    <message>
        <source>图片%1在图片索引中没有项</source>
        <translation>picture %1 has no entry in the picture index</translation>
    </message>
    <message>
        <source>%1字节，超过了页面上传所能接受的%2字节</source>
        <translation>%1 bytes, longer than the %2 a page upload takes</translation>
    </message>
</context>
<context>
    <name>window</name>
    <message>
        <source>完成：生产%1个区域，%2个未变</source>
        <translation>: done, regions made: %1, unchanged: %2</translation>
    </message>
    <message>
        <source>串口已断开：设备已移除或出错</source>
        <translation>Port disconnected: the device was removed or failed.</translation>
    </message>
    <message>
        <source>发送区或描述中的修改还没有存入列表。放弃这些修改，显示第%1行吗？</source>
        <translation>Your changes to the send area or description have not been stored in the list. Discard them and show row %1?</translation>
    </message>
    <message>
        <source>没有选中页面：请先在页面列表中选择一页，再存入列表</source>
        <translation>No page selected: choose a page in the page list first, then store it in the list.</translation>
    </message>
    <message>
        <source>%1：%2</source>
        <translation>%1: %2</translation>
    </message>
    <message>
        <source>您正在编辑字体信息，请保存当前字体信息后再编辑其他字体!</source>
        <translation>You are editing a font slot: save it before you edit another one!</translation>
    </message>
    <message>
        <source>页面用到的字符，此槽都已有了</source>
        <translation>This slot already has every character the pages use.</translation>
    </message>
    <message>
        <source>已加入页面用到的%1个字符：%2（按“设置”保存）</source>
        <translation>Added the characters the pages use (%1): %2 (press “Save” to keep them)</translation>
    </message>
    <message>
        <source>完成：%1个字符</source>
        <translation>: done, characters: %1</translation>
    </message>
    <message>
        <source>页面上有%1个字符在模块中没有对应点阵，将以16点阵代替，或显示为空白或方块：
</source>
        <translation>Characters on the pages that the module has no glyph for: %1. They will be drawn from the 16-dot font, or left blank or drawn as a block:
</translation>
    </message>
    <message>
        <source>、</source>
        <translation>, </translation>
    </message>
    <message>
        <source>%1  %2点阵  第%3页
</source>
        <translation>%1  %2-dot  pages: %3
</translation>
    </message>
    <message>
        <source>……另有%1个未列出
</source>
        <translation>…and more not listed: %1
</translation>
    </message>
    <message>
        <source>仍然上传吗？</source>
        <translation>Upload anyway?</translation>
    </message>
    <message>
        <source>正在上传，请等上传结束后再生产数据</source>
        <translation>An upload is running; wait until it ends before making data.</translation>
    </message>
    <message>
        <source>正在生产数据，请等生产结束后再上传</source>
        <translation>Data is being made; wait until that ends before uploading.</translation>
    </message>
    <message>
        <source>串口未打开：请先打开串口，再上传</source>
        <translation>The port is not open: open it first, then upload.</translation>
    </message>
    <message>
        <source>图片空间大小：&quot;%1&quot;不是字节数（1到%2的整数）</source>
        <translation>Picture area size: &quot;%1&quot; is not a number of bytes (a whole number from 1 to %2)</translation>
    </message>
    <message>
        <source>保存模拟屏幕</source>
        <translation>Save simulated screen</translation>
    </message>
    <message>
        <source>缺字（将以16点阵代替或显示空白）：</source>
        <translation>Missing glyphs (drawn from the 16-dot font or left blank):</translation>
    </message>
    <message>
        <source>%1点阵：</source>
        <translation>%1-dot:</translation>
    </message>
    <message>
        <source>完成：%1张图片</source>
        <translation>: done, pictures: %1</translation>
    </message>
    <message>
        <source>%1：记录不可用，本次全部发送</source>
        <translation>%1: record unusable, sending everything this time</translation>
    </message>
    <message>
        <source>注意：配置里的全字库%1从未上传到此模块，请一并上传</source>
        <translation>Note: the full font %1 in the configuration has never been uploaded to this module; upload it as well.</translation>
    </message>
    <message>
        <source>计划：%1：%2个扇区，%3块，%4KB，约%5秒</source>
        <translation>Plan: %1: sectors: %2, blocks: %3, %4 KB, about %5 s</translation>
    </message>
    <message>
        <source>：共%1%</source>
        <translation>: %1% overall</translation>
    </message>
    <message>
        <source>，还需约%1秒</source>
        <translation>, about %1 s left</translation>
    </message>
    <message>
        <source>等待模块应答：已等%1秒（关闭串口可停止上传）</source>
        <translation>Waiting for the module to answer: %1 s so far (close the port to stop the upload)</translation>
    </message>
    <message>
        <source>保存为PNG图片…</source>
        <translation>Save as PNG…</translation>
    </message>
    <message>
        <source>界面语言</source>
        <translation>Language of the window</translation>
    </message>
    <message>
        <source>界面将换成%1：Tarnic 先保存工作区，再重新启动。现在重新启动吗？</source>
        <translation>The window changes to %1: Tarnic saves the workspace and starts again. Restart now?</translation>
    </message>
    <message>
        <source>%1：记录属于另一种内存分配，其中的扇区都当作未知，重新发送或擦除</source>
        <translation>%1: the record is of another memory allocation; the sectors it knew are taken as unknown and sent again or erased</translation>
    </message>
    <message>
        <source>发送区或描述中的修改还没有存入列表。关闭前要存入吗？</source>
        <translation>The changes in the send area or the description have not been stored in the list. Store them before closing?</translation>
    </message>
    <message>
        <source>存入并关闭</source>
        <translation>Store and close</translation>
    </message>
    <message>
        <source>放弃修改并关闭</source>
        <translation>Discard and close</translation>
    </message>
    <message>
        <source>不关闭</source>
        <translation>Don&apos;t close</translation>
    </message>
    <message>
        <source>已打开串口%1（%2波特）</source>
        <translation>Port %1 open (%2 baud)</translation>
    </message>
    <message>
        <source>已关闭串口%1</source>
        <translation>Port %1 closed</translation>
    </message>
    <message>
        <source>已存入第%1页</source>
        <translation>Page %1 stored</translation>
    </message>
    <message>
        <source>没有进行：映像保持原样</source>
        <translation>: not done, the image is as it was</translation>
    </message>
    <message>
        <source>中断：映像保持原样</source>
        <translation>: stopped, the image is as it was</translation>
    </message>
    <message>
        <source>只能打开一个工作区：%1 还是 %2？</source>
        <translation>Only one workspace can be opened: %1 or %2?</translation>
    </message>
    <message>
        <source>--workspace 后面要写工作区文件夹</source>
        <translation>--workspace needs a workspace folder</translation>
    </message>
    <message>
        <source>工作区文件夹不存在：%1</source>
        <translation>No such workspace folder: %1</translation>
    </message>
    <message>
        <source>%1 还不是工作区。Tarnic 要在工作区里保存映像、页面、字体与图片（work/、src/、pic/）。</source>
        <translation>%1 is not a workspace yet. Tarnic keeps the image, the pages, the fonts and the pictures in a workspace (work/, src/, pic/).</translation>
    </message>
    <message>
        <source>在这里新建工作区</source>
        <translation>Make a workspace here</translation>
    </message>
    <message>
        <source>选择文件夹...</source>
        <translation>Choose a folder...</translation>
    </message>
    <message>
        <source>打开上次的工作区</source>
        <translation>Open the last workspace</translation>
    </message>
    <message>
        <source>上次的工作区：%1</source>
        <translation>Last workspace: %1</translation>
    </message>
    <message>
        <source>退出</source>
        <translation>Quit</translation>
    </message>
    <message>
        <source>选择工作区文件夹</source>
        <translation>Choose the workspace folder</translation>
    </message>
    <message>
        <source>Tarnic 先保存这个工作区，再在 %1 重新启动。现在换工作区吗？</source>
        <translation>Tarnic saves this workspace first, then starts again in %1. Change the workspace now?</translation>
    </message>
    <message>
        <source>工作区：%1</source>
        <translation>Workspace: %1</translation>
    </message>
    <message>
        <source>打开文件夹...</source>
        <translation>Open folder...</translation>
    </message>
    <message>
        <source>最近的工作区</source>
        <translation>Recent workspaces</translation>
    </message>
    <message>
        <source>%1  %2（%3波特）</source>
        <translation>%1  %2 (%3 baud)</translation>
    </message>
    <message>
        <source>上传记录</source>
        <translation>Upload log</translation>
    </message>
    <message>
        <source>本次运行还没有上传</source>
        <translation>No upload in this run yet</translation>
    </message>
    <message>
        <source>复制全部</source>
        <translation>Copy all</translation>
    </message>
    <message>
        <source>关闭</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>没有勾选要上传的项：请先勾选，再按“%1”</source>
        <translation>Nothing is ticked to upload: tick the uploads, then press &quot;%1&quot;</translation>
    </message>
    <message>
        <source>“%1”不是页号（1至%2）</source>
        <translation>&apos;%1&apos; is not a page number (1 to %2)</translation>
    </message>
    <message>
        <source>用法：%1 [--lang zh|en] [[--workspace] DIR | --last-workspace] [--screenshot DIR]

在一个工作区文件夹上打开窗口：work/sdata.tmp（存储器映像）、src/（页面、字体槽、生成配方）、
pic/（图片）。窗口关闭时保存工作区。不写 DIR 时用当前文件夹；那里还不是工作区（没有 work/
也没有 src/）时，窗口先问：在这里新建、选择文件夹，还是打开上次的工作区；回答之前什么也不写。

  [--workspace] DIR 工作区文件夹（必须已存在）
  --last-workspace  上次用的工作区（如果有）
  --lang zh|en      窗口的语言（默认：上次在窗口中选的，否则按区域设置：zh_* 为中文，
                    其他为英文）
  --screenshot DIR  把每个标签页的图片存到 DIR（tab1.png ...），然后关闭
  --help            打印本说明并退出
  --version         打印版本并退出
</source>
        <translation>usage: %1 [--lang zh|en] [[--workspace] DIR | --last-workspace] [--screenshot DIR]

Opens the window on a workspace folder: work/sdata.tmp (the flash image), src/ (pages,
font slots, the build recipe), pic/ (pictures). The workspace is saved when the window
closes. Without DIR it is the current folder; where that holds no workspace yet (no
work/ and no src/), the window first asks whether to make one there, choose a folder
or open the workspace used last, and writes nothing before the answer.

  [--workspace] DIR the workspace folder (it must exist)
  --last-workspace  the workspace used last, when there is one
  --lang zh|en      the window&apos;s language (default: the one chosen in the window
                    last time, else the locale&apos;s: Chinese for zh_*, else English)
  --screenshot DIR  save a picture of each tab in DIR (tab1.png ...), then close
  --help            print this and exit
  --version         print the version and exit
</translation>
    </message>
    <message>
        <source>无法重新启动；请自己再启动一次</source>
        <translation>could not start again; start it yourself</translation>
    </message>
    <message>
        <source>串口%1没有打开</source>
        <translation>The port %1 is not open</translation>
    </message>
    <message>
        <source>同步到模块已停止：%1</source>
        <translation>Sync to module stopped: %1</translation>
    </message>
    <message>
        <source>调整顺序</source>
        <translation>Reorder</translation>
    </message>
    <message>
        <source>缺图片（flash中没有，不显示）：%1</source>
        <translation>Missing pictures (not in the flash, not shown): %1</translation>
    </message>
    <message>
        <source>，</source>
        <translation>, </translation>
    </message>
    <message>
        <source>添加 %1</source>
        <translation>Add %1</translation>
    </message>
    <message>
        <source>编辑语句</source>
        <translation>Edit line</translation>
    </message>
    <message>
        <source>编辑参数</source>
        <translation>Edit parameter</translation>
    </message>
    <message>
        <source>撤销</source>
        <translation>Undo</translation>
    </message>
    <message>
        <source>重做</source>
        <translation>Redo</translation>
    </message>
    <message>
        <source>选中：x %1 y %2 宽 %3 高 %4</source>
        <translation>Selected: x %1 y %2 w %3 h %4</translation>
    </message>
    <message>
        <source>指针：%1, %2  RGB565 0x%3</source>
        <translation>Pointer: %1, %2  RGB565 0x%3</translation>
    </message>
    <message>
        <source>这些字符不在GBK（代码页936）中，模块无法显示：%1</source>
        <translation>These characters are not in GBK (code page 936), the module cannot show them: %1</translation>
    </message>
    <message>
        <source>删除</source>
        <translation>Delete</translation>
    </message>
    <message>
        <source>复制一份</source>
        <translation>Duplicate</translation>
    </message>
    <message>
        <source>拷贝</source>
        <translation>Copy</translation>
    </message>
    <message>
        <source>粘贴</source>
        <translation>Paste</translation>
    </message>
    <message>
        <source>上移一层</source>
        <translation>Bring forward</translation>
    </message>
    <message>
        <source>下移一层</source>
        <translation>Send backward</translation>
    </message>
    <message>
        <source>移动</source>
        <translation>Move</translation>
    </message>
    <message>
        <source>调整大小</source>
        <translation>Resize</translation>
    </message>
    <message>
        <source>编辑文字</source>
        <translation>Edit text</translation>
    </message>
    <message>
        <source>文字太长：%1字节，一条指令的文字最多%2字节</source>
        <translation>The text is too long: %1 bytes; a command holds at most %2 bytes of text</translation>
    </message>
    <message>
        <source>导出C代码到文件夹</source>
        <translation>Export C code into a folder</translation>
    </message>
    <message>
        <source>已把 %1 与 %2 写到 %3</source>
        <translation>%1 and %2 written to %3</translation>
    </message>
    <message>
        <source>模块显示（%1，与来源相同）：</source>
        <translation>On the module (%1, the same as the source):</translation>
    </message>
    <message>
        <source>模块显示（%1，PSNR %2 dB）：</source>
        <translation>On the module (%1, PSNR %2 dB):</translation>
    </message>
</context>
</TS>
