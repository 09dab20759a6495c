#pragma once
// What the program loads when it is first used: syncing, calendar files, the desktop's secret store
// and printing, with the libraries behind them (network, iCalendar, keychain, print), which a start
// that uses none of them never loads. The module beside the executable hands the program this table
// of its functions; the executable defines each of them as a call through the table.
#include "platform/SecretStore.h"
#include "sync/CalendarObject.h"
#include "sync/DavTransport.h"
#include "sync/ICalendarFile.h"
#include "ui/PrintDocument.h"

struct OnDemandCalls {
    // A module of another build is refused: its functions may take other arguments.
    const char* version;
    size_t size;
    decltype(&MakeNetworkTransport) makeNetworkTransport;
    decltype(&DesktopSecretStore) desktopSecretStore;
    decltype(&ParseCalendarObject) parseCalendarObject;
    decltype(&NewCalendarObject) newCalendarObject;
    decltype(&UpdatedCalendarObject) updatedCalendarObject;
    decltype(&WriteICalendarFile) writeICalendarFile;
    decltype(&ReadICalendarFile) readICalendarFile;
    decltype(&PrintDocument) printDocument;
    decltype(&SetUpPrinterInDialog) setUpPrinterInDialog;
};

// The module's file name without its suffix, and the function that hands over the table.
#define DZ_ON_DEMAND_MODULE "devuzud-irir-ondemand"
#define DZ_ON_DEMAND_ENTRY "devuzud_irir_on_demand"
using OnDemandEntry = const OnDemandCalls* (*)();
