/*
 * Gives the component its parent and a name findChild can match.
 */
#include "link/tcomm.h"

namespace tarnic {

TComm::TComm(QObject* parent) : QObject(parent) { setObjectName("Comm1"); }

}  // namespace tarnic
