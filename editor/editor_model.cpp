// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/editor_model.h"

#include <QDir>
#include <QFileInfo>

#include "platform/file_dialog.h"
#include "platform/profile_file.h"

namespace kaldrix::editor {

namespace {

// Names from the dialogs are absolute; a relative one (typed into the settings file by hand,
// or the heading item) is taken from the home folder, never from the program's folder.
QString ResolvedPath(const QString& name) {
    if (name.isEmpty() || QFileInfo(name).isAbsolute()) return name;
    return QDir::home().filePath(name);
}

}  // namespace

int EditorTable::TakeEditorSlot() {
    for (int n = 1; n <= Count(); ++n) {
        if (Slot(n).Closed) {
            Slot(n).Closed = false;
            return n;
        }
    }
    slots_.emplace_back();
    return Count();
}

bool EditorTable::AnyEditorOpen() const {
    for (const EditorSlot& slot : slots_) {
        if (!slot.Closed) return true;
    }
    return false;
}

QString CloseQuestionText(const QString& caption) {
    return QStringLiteral("The text in [") + caption + QStringLiteral("] has changed.") +
           QStringLiteral("\n\r") + QStringLiteral("Do you want to save the changes?");
}

EditorModel::EditorModel(Program& program, EditorHost& host) : program_(program), host_(host) {}

void EditorModel::Startup() {
    // Window 1 is made and closed at once: afterwards slot 1 exists, closed, ready for reuse.
    const int n = table_.TakeEditorSlot();
    EditorSlot& slot = table_.Slot(n);
    slot.window = host_.CreateEditorWindow(n);
    slot.caption = QStringLiteral("Untitled");
    slot.Modified = false;
    if (slot.window) {
        slot.window->SetCaption(slot.caption);
        slot.window->ShowWindow();
        slot.window->CloseWindow();
    } else {
        EditorClosed(n);
    }
    LoadRecentList();
}

int EditorModel::NewEditorWindow() {
    const int n = table_.TakeEditorSlot();
    EditorSlot& slot = table_.Slot(n);
    slot = EditorSlot{};
    slot.window = host_.CreateEditorWindow(n);
    slot.caption = QStringLiteral("Untitled:%1").arg(n);
    if (slot.window) slot.window->SetCaption(slot.caption);
    slot.Modified = false;
    if (slot.window) slot.window->ShowWindow();
    host_.SetEditButtonsVisible(true);
    return n;
}

void EditorModel::ShowOpenDialog() {
    const QString name =
        program_.services.fileDialogs->OpenFileName(TextFileFilter, program_.UserDirectory);
    if (name.isEmpty()) return;
    // Only a file that opened is worth offering again.
    if (OpenTextFile(name) > 0) NoteRecentFile(name);
}

int EditorModel::OpenTextFile(const QString& name) {
    const QString path = ResolvedPath(name);
    std::optional<TextFileContent> content;
    QString why = QStringLiteral("There is no such file.");
    if (!path.isEmpty()) {
        const platform::BusyScope busy(busy_);
        content = ReadTextFile(path, &why);
    }
    if (!content) {
        program_.Messages().Information(QStringLiteral("Can't open file: ") + name +
                                        QStringLiteral("\r\n") + why);
        return 0;
    }

    const platform::BusyScope busy(busy_);
    const int n = table_.TakeEditorSlot();
    EditorSlot& slot = table_.Slot(n);
    slot = EditorSlot{};
    slot.window = host_.CreateEditorWindow(n);
    slot.caption = name.toUpper();
    slot.path = QFileInfo(path).absoluteFilePath();
    slot.format = content->format;
    slot.savedText = content->text;
    if (slot.window) {
        slot.window->SetCaption(slot.caption);
        slot.window->SetText(EditorText(content->text));
    }
    slot.Modified = false;  // after the text is in: filling it counts as a change
    if (slot.window) slot.window->ShowWindow();
    // Cut, Copy and Paste are offered while any editor window is open.
    host_.SetEditButtonsVisible(true);
    return n;
}

QString EditorModel::AskSaveName() {
    return program_.services.fileDialogs->SaveFileName(TextFileFilter, program_.UserDirectory);
}

bool EditorModel::WriteTextFile(int n, const QString& name) {
    if (!table_.Valid(n) || table_.Slot(n).Closed || !table_.Slot(n).window) return false;
    EditorSlot& slot = table_.Slot(n);
    const QString path = ResolvedPath(name);
    TextFileFormat format = slot.format;
    QString error;
    QString fileText;
    {
        const platform::BusyScope busy(busy_);
        fileText = FileText(slot.window->Text(), slot.savedText, format.lineBreak);
        error = SaveTextFile(path, EncodeText(fileText, &format));
    }
    if (!error.isEmpty()) {
        program_.Messages().Exclamation(error);
        return false;
    }
    slot.format = format;
    slot.savedText = fileText;
    slot.path = QFileInfo(path).absoluteFilePath();
    // The caption shows the name in capitals; the file itself is remembered in path.
    slot.caption = name.toUpper();
    slot.window->SetCaption(slot.caption);
    slot.Modified = false;
    return true;
}

void EditorModel::Save(int n) {
    if (!table_.Valid(n) || table_.Slot(n).Closed) return;
    const EditorSlot& slot = table_.Slot(n);
    const QString name = slot.caption.left(8) == QLatin1String("Untitled") || slot.path.isEmpty()
                             ? AskSaveName()
                             : slot.path;
    if (!name.isEmpty()) WriteTextFile(n, name);
}

void EditorModel::SaveAs(int n) {
    if (!table_.Valid(n) || table_.Slot(n).Closed) return;
    const QString name = AskSaveName();
    if (name.isEmpty()) return;
    if (WriteTextFile(n, name)) NoteRecentFile(name);
}

void EditorModel::SaveActive() {
    const int n = host_.ActiveEditorSlot();
    if (n > 0) Save(n);
}

void EditorModel::SaveActiveAs() {
    const int n = host_.ActiveEditorSlot();
    if (n > 0) SaveAs(n);
}

void EditorModel::RecentFileChosen(const QString& caption) {
    OpenTextFile(caption);
    LoadRecentList();
}

void EditorModel::FrameRecentFileChosen(int index) {
    if (index < 0 || index > RecentCount) return;
    RecentFileChosen(frameRecent_.captions[static_cast<std::size_t>(index)]);
}

void EditorModel::TextChanged(int n) {
    if (table_.Valid(n)) table_.Slot(n).Modified = true;
}

bool EditorModel::QueryClose(int n) {
    if (!table_.Valid(n) || table_.Slot(n).Closed || !table_.Slot(n).Modified) return true;
    switch (program_.Messages().YesNoCancel(CloseQuestionText(table_.Slot(n).caption))) {
        case platform::Answer::Yes: {
            const QString name = AskSaveName();
            if (name.isEmpty()) return false;
            // A failed write keeps the window open: closing it would lose the text.
            return WriteTextFile(n, name);
        }
        case platform::Answer::No:
            return true;
        case platform::Answer::Cancel:
            return false;
    }
    return false;
}

void EditorModel::EditorClosed(int n) {
    if (!table_.Valid(n)) return;
    table_.Slot(n).Closed = true;
    table_.Slot(n).window = nullptr;
    if (!table_.AnyEditorOpen()) host_.SetEditButtonsVisible(false);
}

void EditorModel::LoadRecentList() {
    const auto entries = ReadRecentEntries(*program_.services.profile);
    ApplyRecentEntries(entries, frameRecent_);
    host_.ShowFrameRecentFiles(frameRecent_);
    for (int n = 1; n <= table_.Count(); ++n) {
        EditorSlot& slot = table_.Slot(n);
        if (slot.Closed) continue;
        ApplyRecentEntries(entries, slot.recent);
        if (slot.window) slot.window->ShowRecentFiles(slot.recent);
    }
}

bool EditorModel::IsInRecentList(const QString& name) const {
    return editor::IsInRecentList(frameRecent_, name);
}

void EditorModel::PushRecentFile(const QString& name) {
    editor::PushRecentFile(*program_.services.profile, name);
}

void EditorModel::NoteRecentFile(const QString& name) {
    // A name with a line break would add lines of its own to the settings file.
    const bool storable = platform::IsStorableProfileEntry(RecentSection, RecentKey(1), name);
    if (storable && !IsInRecentList(name)) PushRecentFile(name);
    LoadRecentList();
}

QString EditorModel::FindDialogOpened(int n) {
    QString text = search_.SearchText;
    if (table_.Valid(n) && !table_.Slot(n).Closed && table_.Slot(n).window) {
        const EditorWindow& window = *table_.Slot(n).window;
        if (window.SelectionLength() > 0) {
            text = window.Text().mid(window.SelectionStart(), window.SelectionLength());
        }
    }
    search_.SearchFresh = true;
    return text;
}

void EditorModel::FindDialogLoaded() {
    search_.SearchDirection = 1;
}

bool EditorModel::FindTextEdited(const QString& text) {
    search_.SearchFresh = true;
    return !text.isEmpty();
}

void EditorModel::FindClicked(const QString& text) {
    search_.SearchText = text;
    FindNextMatch(host_.ActiveEditorSlot());
}

void EditorModel::FindCancelled(const QString& text, bool matchCase) {
    search_.SearchText = text;
    search_.SearchMatchCase = matchCase;
}

bool EditorModel::FindNext(int n) {
    if (search_.SearchText.isEmpty()) return false;
    FindNextMatch(n);
    return true;
}

SearchMatch EditorModel::FindNextMatch(int n) {
    if (!table_.Valid(n) || table_.Slot(n).Closed || !table_.Slot(n).window) return {};
    EditorWindow& window = *table_.Slot(n).window;
    const SearchMatch match =
        editor::FindNextMatch(search_, window.Text(), window.SelectionStart());
    if (match.found) {
        window.Select(match.start, match.length);
    } else {
        program_.Messages().Information(CannotFindMessage(search_.SearchText));
    }
    return match;
}

}  // namespace kaldrix::editor
