// The module's entry: the table of its functions (see OnDemandTable.h).
#include "app/OnDemandTable.h"

// Declared extern "C" so the symbol keeps the plain name DZ_ON_DEMAND_ENTRY, which the executable
// looks up with QLibrary::resolve; the executable calls it once and keeps the pointer it returns.
extern "C" Q_DECL_EXPORT const OnDemandCalls* devuzud_irir_on_demand() {
    // Built once, on the first call. The executable checks `size` against its own
    // sizeof(OnDemandCalls) and `version` against its DZ_VERSION before it uses any function
    // pointer, so a module of another build is refused rather than called.
    static const OnDemandCalls calls{.version = DZ_VERSION,
                                     .size = sizeof(OnDemandCalls),
                                     .makeNetworkTransport = &MakeNetworkTransport,
                                     .desktopSecretStore = &DesktopSecretStore,
                                     .parseCalendarObject = &ParseCalendarObject,
                                     .newCalendarObject = &NewCalendarObject,
                                     .updatedCalendarObject = &UpdatedCalendarObject,
                                     .writeICalendarFile = &WriteICalendarFile,
                                     .readICalendarFile = &ReadICalendarFile,
                                     .printDocument = &PrintDocument,
                                     .setUpPrinterInDialog = &SetUpPrinterInDialog};
    // The address of a static stays valid after the call returns.
    return &calls;
}
