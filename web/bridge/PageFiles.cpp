// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2009-2026 Equipe Kestrovan de Ensino <contato@kestrovan.com.br>

#include "PageFiles.h"

#include "ErrnoCodes.h"
#include "IoError.h"
#include "Page.h"
#include "UArquivoPlatform.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QtGui/private/qwasmlocalfileaccess_p.h>

#include <emscripten/val.h>

#include <limits>
#include <memory>
#include <optional>

namespace ombrix {

namespace {

// Folders of the in-memory file system: the examples are placed in the first
// when the program is linked; the other two hold a file only while a
// command works on it.
constexpr char kExamplesFolder[] = "/exemplos";
constexpr char kOpenFolder[] = "/abrir";
constexpr char kSaveFolder[] = "/salvar";
// The name a circuit is kept under while it is opened, and offered under
// when it is saved: never a name from outside.
constexpr char kCircuitName[] = "circuito.obx1";

QString inFolder(const char* folder, const QString& name)
{
    return QString::fromLatin1(folder) + u'/' + name;
}

} // namespace

void SaveFailed(const std::string& exceptionName)
{
    Later([code = WindowsErrorCodeOfWrite(exceptionName)] { throw EInOutError(code); });
}

void MakeFileFolders()
{
    QDir().mkpath(QString::fromLatin1(kOpenFolder));
    QDir().mkpath(QString::fromLatin1(kSaveFolder));
}

void OpenFileOfBytes(std::string_view bytes, const UiPlatform::OpenFileHandler& open)
{
    const QString path = inFolder(kOpenFolder, QString::fromLatin1(kCircuitName));
    platform::WriteFileAtomically(path.toStdString(), bytes);
    struct Remove {
        QString path;
        ~Remove() { QFile::remove(path); }
    } remove{path};
    open(path);
}

void PickFileToOpen(const QString& suffix, const UiPlatform::OpenFileHandler& open)
{
    auto bytes = std::make_shared<QByteArray>();
    QWasmLocalFileAccess::openFile(
        "." + suffix.toStdString(), [](bool) {},
        [bytes](uint64_t size, const std::string&) -> char* {
            if (size > uint64_t(std::numeric_limits<int>::max()))
                return nullptr; // more than a byte array holds: not a circuit
            bytes->resize(qsizetype(size));
            return bytes->data();
        },
        [bytes, open] {
            Later([bytes, open] {
                OpenFileOfBytes(std::string_view(bytes->constData(), static_cast<std::size_t>(bytes->size())), open);
            });
        });
}

QString SaveFilePath()
{
    return inFolder(kSaveFolder, QString::fromLatin1(kCircuitName));
}

// The page asks the browser where to keep the file (ombrixSave in
// ombrix-page.js) and says when it is kept; a write that fails there comes
// back through saveFailed.
void HandSavedFileToPage(const QString& path)
{
    const std::optional<std::string> bytes = platform::ReadRegularFile(path.toStdString());
    QFile::remove(path);
    if (!bytes)
        return;
    const emscripten::val save = PageFunction("ombrixSave");
    if (save.isUndefined()) {
        QWasmLocalFileAccess::saveFile(bytes->data(), bytes->size(), kCircuitName);
        return;
    }
    // (The page copies the bytes before this returns.)
    save(emscripten::val(emscripten::typed_memory_view(bytes->size(), reinterpret_cast<const unsigned char*>(bytes->data()))),
         std::string(kCircuitName));
}

QString ExamplePath(const std::string& file)
{
    return inFolder(kExamplesFolder, QString::fromStdString(file));
}

} // namespace ombrix
