# Sourced: the Wine prefix that the Windows programs and tests run in, as a Chinese user's
# Windows would be for them. source wine_env.sh BUILD-DIR DEPS-PREFIX; then wine_prepare.
export WINEPREFIX="$1/wine" WINEDEBUG=-all WINEARCH=win64
# No offer to install Mono or Gecko, which a new prefix would wait for.
export WINEDLLOVERRIDES="mscoree=d;mshtml=d"
# Qt's DLLs and the MinGW-w64 runtime they need.
export WINEPATH="$2/bin;/usr/lib/gcc/x86_64-w64-mingw32/12-posix;/usr/x86_64-w64-mingw32/lib"
# The fixed path that the emulator links its pseudo-terminal to, and the COM port Wine maps
# to it.
export TARNIC_WINE_COM=COM5 TARNIC_WINE_COM_LINK="$1/wine-com5"
# A null-modem pair of COM ports for the Windows emulator: COM6 and COM7 lead to the two ends
# of a pair of pseudo-terminals that socat joins.
export TARNIC_WINE_COM6_LINK="$1/wine-com6" TARNIC_WINE_COM7_LINK="$1/wine-com7"

wine_prepare() {
  mkdir -p "$WINEPREFIX"
  if [[ ! -f "$WINEPREFIX/.tarnic-ready" ]]; then
    wineserver -k 2> /dev/null || true
    # A new prefix is made by the first program and written when its server ends.
    wine cmd /c exit > /dev/null 2>&1 || true
    wineserver -w
    # The Chinese faces that the font jobs draw with, installed as Windows installs a font.
    local fonts="$WINEPREFIX/drive_c/windows/Fonts" key='HKLM\Software\Microsoft\Windows NT\CurrentVersion\Fonts'
    mkdir -p "$fonts"
    local face file
    for face in "AR PL UMing CN=/usr/share/fonts/truetype/arphic/uming.ttc" \
      "WenQuanYi Zen Hei=/usr/share/fonts/truetype/wqy/wqy-zenhei.ttc" \
      "DejaVu Sans=/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"; do
      file=${face#*=}
      [[ -f "$file" ]] || continue
      cp "$file" "$fonts/"
      wine reg add "$key" /v "${face%%=*} (TrueType)" /t REG_SZ /d "$(basename "$file")" /f > /dev/null 2>&1
    done
    # The usual Chinese face names stand for them, as the free desktop's table has it.
    local name subs='HKLM\Software\Microsoft\Windows NT\CurrentVersion\FontSubstitutes'
    for name in 宋体 新宋体 SimSun NSimSun 仿宋 楷体 FangSong KaiTi; do
      wine reg add "$subs" /v "$name" /t REG_SZ /d "AR PL UMing CN" /f > /dev/null 2>&1
    done
    for name in 黑体 微软雅黑 SimHei "Microsoft YaHei" 微软正黑体 "Microsoft JhengHei"; do
      wine reg add "$subs" /v "$name" /t REG_SZ /d "WenQuanYi Zen Hei" /f > /dev/null 2>&1
    done
    wine reg add 'HKLM\Software\Wine\Ports' /v "$TARNIC_WINE_COM" /t REG_SZ /d "$TARNIC_WINE_COM_LINK" /f \
      > /dev/null 2>&1
    wine reg add 'HKLM\Software\Wine\Ports' /v COM6 /t REG_SZ /d "$TARNIC_WINE_COM6_LINK" /f > /dev/null 2>&1
    wine reg add 'HKLM\Software\Wine\Ports' /v COM7 /t REG_SZ /d "$TARNIC_WINE_COM7_LINK" /f > /dev/null 2>&1
    # The registry is saved as the server ends; ports are mapped when it starts again.
    wineserver -w
    touch "$WINEPREFIX/.tarnic-ready"
  fi
  # One Wine server serves every run; each run would pay its start-up otherwise.
  wineserver -p 2> /dev/null || true  # or one already runs
  wine cmd /c exit > /dev/null 2>&1 || true
}
