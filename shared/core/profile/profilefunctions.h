#pragma once
// The four profile functions that mdINIAdv is built on, with the contract of the
// Windows functions of the same names (the file rules are those of ProfileDocument),
// plus a scope that lets one operation touch a file many times while parsing it once
// and writing it once. File names are 8-bit, as QFile::encodeName gives them.

#include "fileerror.h"
#include "textcodec.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <cstdint>
#include <memory>

namespace Profile {

// With section and key: copies the value (or the default) cut to size-1 characters and
// returns the count copied. The default loses its trailing spaces and one pair of
// surrounding double quotes; a null default means "". A missing or unreadable file
// reads as an empty one.
// With no section: every section name, each NUL-terminated, then one more NUL.
// With a section and no key: that section's key names likewise; a section that is
// missing or has no keys gives the default instead, as a value.
// A list that does not fit, or fills the buffer exactly, is cut to end in two NULs and
// the call returns size-2.
std::uint32_t GetPrivateProfileStringA(const char* section, const char* key,
                                       const char* defaultValue, char* buffer, std::uint32_t size,
                                       const char* fileName);

// The section's lines as stored, each NUL-terminated, then one more NUL; size-2 when
// they do not fit or fill the buffer exactly; 0 for a missing or empty section.
std::uint32_t GetPrivateProfileSectionA(const char* section, char* buffer, std::uint32_t size,
                                        const char* fileName);

// No key: deletes the section. No value: deletes the key. Otherwise creates file and
// section as needed and sets the value. A request that would change nothing (deleting
// what is not there, writing the value a key already has) leaves the file untouched.
// Returns false when the file could not be written. Inside a scope the write happens
// at close(), so false then means the request was refused: a key that would not read
// back as itself (holding '=', or starting with '[' or ';'), or a file that exists but
// could not be read (replacing it would lose what we never saw); close() reports it.
bool WritePrivateProfileStringA(const char* section, const char* key, const char* value,
                                const char* fileName);

// Replaces the section's entries by the NUL-separated lines of text (ended by two
// NULs); later sections of the same name keep their headers and lose their entries. A
// line that would read as a section header refuses the whole request.
bool WritePrivateProfileSectionA(const char* section, const char* text, const char* fileName);

// The encoding the file's text (after a UTF-8 byte-order mark, if any) is read in.
// Inside a scope this uses the document already parsed.
TextCodec::Encoding ProfileFileEncoding(const QString& fileName);

// While a scope is open on this thread, every profile call parses a given file at
// most once (from the first call that touches it) and keeps the changes in memory;
// close() writes each changed file once, atomically (WriteFileAtomically), and reports
// whether every write succeeded. Outside a scope every call reads the file from disk, and every
// write replaces the file atomically at once. Scopes do not nest: opening a second one while one is
// open joins the outer one.
class ProfileScope {
public:
    ProfileScope();
    ~ProfileScope(); // closes if still open
    ProfileScope(const ProfileScope&) = delete;
    ProfileScope& operator=(const ProfileScope&) = delete;

    // Within this scope, treat fileName as an empty document whatever is on disk.
    // When the scope closes, the file is replaced by what was written into it, or
    // removed when nothing was. The disk is not touched before close().
    void startEmpty(const QString& fileName);

    // Writes every changed file; true when all succeeded (or nothing changed). A scope
    // that joined an outer one writes nothing here and returns true: the outer one
    // writes and reports.
    bool close();
    // The first failure: a refused write, a file that could not be read and so was not
    // replaced, or a failed write or removal. Kind None when all went well.
    const FileError& error() const;

    struct State; // the open files, shared by every scope that joined

private:
    std::unique_ptr<State> m_state; // null when this scope joined an outer one
    bool m_open = true;
    FileError m_error;
};

namespace detail {
// How often the layer parsed a file and replaced one on disk, for the tests of the scope.
struct IoCounters {
    int parses = 0;
    int writes = 0;
};
IoCounters& ioCounters();

// GetPrivateProfileStringA with both names given, for mdINIAdv: the value (or the
// default) as the call would copy it into a buffer of maxSize+1 bytes, handed out in
// one exactly sized allocation instead of through a buffer.
QByteArray readValue(QByteArrayView section, QByteArrayView key, const char* defaultValue,
                     qsizetype maxSize, const char* fileName);

// WritePrivateProfileStringA with section, key and value all given, for names whose
// lengths the caller already knows.
bool writeValue(QByteArrayView section, QByteArrayView key, QByteArrayView value,
                const char* fileName);
} // namespace detail

} // namespace Profile
