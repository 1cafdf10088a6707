// placeholder
#include "tools/baker/BakeContext.h"
namespace bake {
std::vector<BakeJob> InterfaceJobs() { return {}; }
}
