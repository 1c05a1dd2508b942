/* menu */
#include "menu.h"
void show(void) {
  send("DS16(0,0,'\xd6\xf7\xb2\xcb\xb5\xa5',1);" // main menu
       "PS24(1,0,30,'%d',2);");
  char q = '"';
}
