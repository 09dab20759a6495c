#pragma once
// Names for screen readers. Most controls are named by the text they show (a button's caption, a
// label's text, a check box's text) or by the label whose buddy they are; a picture-only button is not,
// and is named here by its tooltip, which the language pack sets. Installed once, it names the
// controls of every window as the window is shown, so later windows need no code of their own.
class QAbstractButton;
class QObject;
class QWidget;

// Names one picture-only button by its tooltip without the key, unless it has a name; describes it by
// the whole tooltip.
void NamePictureButton(QAbstractButton* button);

// Names the picture-only buttons of a window (and describes each button by its tooltip).
void NamePictureButtons(QWidget* window);
// Runs NamePictureButtons for every window of the application when it is shown, for as long as
// `owner` lives.
void InstallScreenReaderNames(QObject* owner);
