// placeholder
#include "tools/baker/BakeContext.h"
namespace bake {
std::vector<BakeJob> SoundJobs(const BakeContext&) { return {}; }
}
