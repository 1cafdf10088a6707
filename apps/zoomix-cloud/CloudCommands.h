// The commands of zoomix-cloud, each on an opened store. They return the process exit code:
// 0 done, 1 refused (a name or code that exists, an unknown account or version).
#pragma once
#include "apps/zoomix-cloud/CloudCommandLine.h"
#include "server/Store.h"

namespace zoomix::cloud {

int RunServe(const CloudOptions& options, Store& store);
int RunAccountsAdd(const CloudOptions& options, Store& store);
int RunCodesAdd(const CloudOptions& options, Store& store);
int RunCodesList(Store& store);
int RunSavesList(const CloudOptions& options, Store& store);
int RunSavesRestore(const CloudOptions& options, Store& store);
int RunEventsSummary(Store& store);

}  // namespace zoomix::cloud
