#pragma once
#include "base/Failure.h"
#include "base/MessageSeam.h"

// The error box: the prompt, then the failure's number and description.
void ShowError(MessageSeam& messages, const QString& prompt, const Failure& failure);
