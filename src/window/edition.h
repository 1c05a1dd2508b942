#pragma once
// The two programs built from this tree: tarnic, and tarnic-v3 for modules with the V3
// firmware, which has no designer, no full fonts and a plainer upload.

namespace tarnic {

enum class Edition { Full, V3 };

}  // namespace tarnic
