#pragma once
// What the user is told of a sync, in the language pack's words.
#include "localisation/LangStrings.h"
#include "sync/DavTransport.h"

// Why a request or a sync failed, as a part of a sentence ("Sync failed: %1").
QString SyncErrorText(const DavError& error, const LangStrings& lang);
