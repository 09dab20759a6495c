#pragma once
// Names for the numbers of the language pack's texts that the code uses; the value is the number of
// the text in the pack (LangStrings). Add a name here before using a new number.
namespace Str {
enum Id : int {
    CancelButton = 9,
    RemoveListTitle = 11,
    RemoveListQuestion = 12,
    RemoveListWithChildrenQuestion = 13,
    DefaultListName = 14,
    TaskLabel = 15, // also the task editor's first tab
    PriorityLabel = 16,
    TypeLabel = 17,
    AddTaskTitle = 21,
    EditTaskTitle = 22,
    ReminderTab = 23,
    DueDateCheck = 24,
    Notes = 25, // the task editor's notes tab and the reminder window's notes label
    TasksDueToday = 3,
    TasksToDo = 4,
    TasksDone = 5,
    PriorityLowest = 31, // 31 to 35: lowest to highest
    PriorityHighest = 35,
    ReminderCheck = 36,
    ReminderPeriodLabel = 37,
    RemindAgainBefore = 39, // "remind again in" ... minutes ...
    RemindAgainAfter = 40,
    RemindTomorrow = 41,
    DaysLeftAfter = 44,
    DaysLeftToday = 45,
    DaysLeftTomorrow = 46,
    RemoveTasksBefore = 47, // the question before removing several tasks, around their number
    RemoveTasksAfter = 48,
    RemoveTaskQuestion = 49,
    OnceClose = 52,
    ReminderCaption = 53,
    DaysLeftPassed = 54,
    OnceMarkDone = 58,
    RemoveFinishedQuestion = 59,
    DeleteTask = 60, // a reminder window's entry for either kind
    DefaultTaskType1 = 65,
    DefaultTaskType2 = 66,
    DefaultTaskType3 = 67,
    ColumnTask = 81,
    ColumnPriority = 82,
    ColumnType = 83,
    ColumnDueDate = 84,
    PeriodOnce = 119,
    PeriodDaily = 120,
    ReminderTimeLabel = 130,
    DailyClose = 139,
    DailyMarkDone = 140,
    DailySwitchOff = 141,
    FinishedRemoved = 156,
    RestoreQuestion = 158,
    NoSafetyCopy = 159,
    OkAddAnotherButton = 189,
    AddListFirstQuestion = 209,
    SwitchReminderOffQuestion = 216,
    ReminderTimePassed = 218,
};
} // namespace Str
