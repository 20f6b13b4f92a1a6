#include "foundation/data_record.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <functional>
#include <mutex>
#include <unordered_map>

#include "foundation/abort.h"
#include "foundation/player_file.h"
#include "foundation/report.h"

int DataVersion = kDataVersion;
int FileVersion = 0;
int NewerFileFlag = 0;
int StripCRFlag = 1;
int DiscardedField = 0;
std::int16_t DiscardedField16 = 0;

bool PlausibleNewerVersion(int version) { return version > DataVersion && version <= 9999; }

constinit const FieldTable kNoFields{};
constinit thread_local const FieldTable* LastSharedTable = &kNoFields;

namespace {

bool IsScratch(const void* address) { return address == &DiscardedField || address == &DiscardedField16; }

struct TableKey {
    const std::type_info* type;
    int version;
    bool operator==(const TableKey&) const = default;
};

struct TableKeyHash {
    std::size_t operator()(const TableKey& k) const {
        return std::hash<const void*>{}(k.type) ^ (static_cast<std::size_t>(k.version) * 0x9E3779B97F4A7C15u);
    }
};

// Every shared table ever made, kept for the program's life: objects of any
// thread (the stage loader's included) point at them.
class SharedTables {
public:
    const FieldTable* Find(const TableKey& key) {
        std::lock_guard<std::mutex> hold(m_lock);
        auto it = m_tables.find(key);
        return it == m_tables.end() ? nullptr : it->second.get();
    }
    // The first table published for a key stays the one every object uses.
    const FieldTable* Publish(const TableKey& key, std::unique_ptr<FieldTable> table) {
        table->type = key.type;
        table->version = key.version;
        std::lock_guard<std::mutex> hold(m_lock);
        return m_tables.try_emplace(key, std::move(table)).first->second.get();
    }

private:
    std::mutex m_lock;
    std::unordered_map<TableKey, std::unique_ptr<const FieldTable>, TableKeyHash> m_tables;
};

SharedTables& Tables() {
    static SharedTables tables;
    return tables;
}

// Each thread remembers the tables it has looked up, so the lock is taken
// about once per type and version. A key that meets another in its slot
// only costs a locked look-up.
struct Seen {
    TableKey key{nullptr, 0};
    const FieldTable* table = nullptr;
};

Seen& SeenSlot(const TableKey& key) {
    thread_local std::array<Seen, 64> seen{};
    return seen[TableKeyHash{}(key) % seen.size()];
}

const FieldTable* FindTable(const TableKey& key) {
    Seen& slot = SeenSlot(key);
    if (slot.key == key) return slot.table;
    const FieldTable* table = Tables().Find(key);
    if (table) slot = Seen{key, table};
    return table;
}

// Two copies of k bytes, one at each end, cover any block of k to 2k
// bytes: fixed-size copies that spare a library call per member or run.
template <std::size_t k>
[[gnu::always_inline]] inline void CopyEnds(std::uint8_t* to, const std::uint8_t* from, std::size_t bytes) {
    std::memcpy(to, from, k);
    std::memcpy(to + bytes - k, from + bytes - k, k);
}

// A block of at most 15 bytes, as a member block usually is (1, 2, 4 or 8).
[[gnu::always_inline]] inline void CopySmallBlock(std::uint8_t* d, const std::uint8_t* s, std::size_t bytes) {
    if (bytes >= 8) {
        CopyEnds<8>(d, s, bytes);
    } else if (bytes >= 4) {
        CopyEnds<4>(d, s, bytes);
    } else if (bytes >= 2) {
        CopyEnds<2>(d, s, bytes);
    } else if (bytes == 1) {
        *d = *s;
    }
}

// Member blocks are mostly one value, and the runs of a record rarely
// longer than a few dozen bytes.
[[gnu::always_inline]] inline void CopyBlock(void* to, const void* from, std::size_t bytes) {
    auto* d = static_cast<std::uint8_t*>(to);
    const auto* s = static_cast<const std::uint8_t*>(from);
    if (bytes > 64) {
        std::memcpy(d, s, bytes);
    } else if (bytes >= 32) {
        CopyEnds<32>(d, s, bytes);
    } else if (bytes >= 16) {
        CopyEnds<16>(d, s, bytes);
    } else {
        CopySmallBlock(d, s, bytes);
    }
}

}  // namespace

cDataRecord::cDataRecord(const cDataRecord& src) { *this = src; }

cDataRecord::cDataRecord(cDataRecord&& src) noexcept : m_table(src.m_table), m_ownTable(std::move(src.m_ownTable)) {
    if (m_ownTable) src.m_table = &kNoFields;
}

cDataRecord& cDataRecord::operator=(cDataRecord&& src) noexcept {
    if (this == &src) return *this;
    m_ownTable = std::move(src.m_ownTable);
    m_table = m_ownTable ? m_ownTable.get() : src.m_table;
    if (m_ownTable) src.m_table = &kNoFields;
    return *this;
}

cDataRecord& cDataRecord::operator=(const cDataRecord& src) {
    if (this == &src) return *this;
    if (src.m_ownTable) {
        m_ownTable = std::make_unique<FieldTable>(*src.m_ownTable);
        m_table = m_ownTable.get();
    } else {
        m_table = src.m_table;
        m_ownTable.reset();
    }
    return *this;
}

void cDataRecord::TakeSharedTable(int version) {
    const TableKey key{&typeid(*this), version};
    // Every new element of a loaded list comes here: the table this thread
    // saw last for the key is taken without a call.
    if (const Seen& slot = SeenSlot(key); slot.key == key) {
        m_table = slot.table;
        m_ownTable.reset();
        LastSharedTable = slot.table;
        return;
    }
    const FieldTable* table = FindTable(key);
    if (!table) {
        RegisterFields(version);
        table = Tables().Publish(key, m_ownTable ? std::move(m_ownTable) : std::make_unique<FieldTable>());
        FindTable(key);
    }
    m_table = table;
    m_ownTable.reset();
    LastSharedTable = table;
}

void cDataRecord::RegisterFields(int) { ClearFieldLists(); }

FieldTable& cDataRecord::OwnTable() {
    if (!m_ownTable) m_ownTable = std::make_unique<FieldTable>();
    m_table = m_ownTable.get();
    return *m_ownTable;
}

void cDataRecord::AddFieldBytes(void* member, int count, std::uint8_t size) {
    const auto at = reinterpret_cast<std::uintptr_t>(member);
    FieldEntry entry{0, IsScratch(member), count, size};
    entry.offset = static_cast<std::ptrdiff_t>(entry.scratch ? at : at - reinterpret_cast<std::uintptr_t>(this));
    FieldTable& table = OwnTable();
    table.fields.push_back(entry);
    table.bytes += entry.Bytes();
    // A member that starts where the last run of members ends joins it.
    if (!table.runs.empty()) {
        FieldRun& last = table.runs.back();
        if (!last.scratch && !entry.scratch && last.offset + static_cast<std::ptrdiff_t>(last.bytes) == entry.offset) {
            last.bytes += entry.Bytes();
            return;
        }
    }
    table.runs.push_back(FieldRun{entry.offset, entry.scratch, entry.Bytes()});
}

void cDataRecord::AddString(std::string* member, int count) {
    const auto offset =
        static_cast<std::ptrdiff_t>(reinterpret_cast<std::uintptr_t>(member) - reinterpret_cast<std::uintptr_t>(this));
    FieldTable& table = OwnTable();
    for (int i = 0; i < count; ++i) table.strings.push_back(offset);
}

void cDataRecord::ClearFieldLists() {
    FieldTable& table = OwnTable();
    table.fields.clear();
    table.strings.clear();
    table.runs.clear();
    table.bytes = 0;
}

void* cDataRecord::AddressOf(const FieldEntry& field) const {
    const auto base = field.scratch ? std::uintptr_t{0} : reinterpret_cast<std::uintptr_t>(this);
    return reinterpret_cast<void*>(base + static_cast<std::uintptr_t>(field.offset));
}

std::string& cDataRecord::StringAt(std::ptrdiff_t offset) const {
    return *reinterpret_cast<std::string*>(reinterpret_cast<std::uintptr_t>(this) +
                                           static_cast<std::uintptr_t>(offset));
}

void cDataRecord::Reset() {
    UseFields(DataVersion);
    constexpr std::uint8_t kZeros[8] = {};
    for (const FieldEntry& f : m_table->fields) {
        if (f.Bytes() <= sizeof(kZeros)) {
            CopySmallBlock(static_cast<std::uint8_t*>(AddressOf(f)), kZeros, f.Bytes());
        } else {
            std::memset(AddressOf(f), 0, f.Bytes());
        }
    }
    for (std::ptrdiff_t s : m_table->strings) StringAt(s).clear();
}

void cDataRecord::CopyFrom(const cDataRecord& src) {
    UseFields(DataVersion);
    const_cast<cDataRecord&>(src).UseFields(DataVersion);
    const FieldTable& from = *src.m_table;
    // Both sides describe the same members when they are of one type; a
    // shorter source is copied as far as it goes.
    auto source = from.fields.begin();
    for (const FieldEntry& d : m_table->fields) {
        if (source == from.fields.end()) break;
        std::memmove(AddressOf(d), src.AddressOf(*source++), d.Bytes());
    }
    auto text = from.strings.begin();
    for (std::ptrdiff_t s : m_table->strings) {
        if (text == from.strings.end()) break;
        StringAt(s) = src.StringAt(*text++);
    }
}

void cDataRecord::StripCR() { StripCRFrom(0); }

void cDataRecord::StripCRFrom(int first) {
    const cVector<std::ptrdiff_t>& strings = m_table->strings;
    for (auto s = strings.begin() + std::min(first, strings.Count()); s != strings.end(); ++s) {
        std::string& t = StringAt(*s);
        if (t.find('\r') != std::string::npos) t.erase(std::remove(t.begin(), t.end(), '\r'), t.end());
    }
}

void cDataRecord::OnLoadRefused() { Reset(); }

// The usual record holds every member of its version: the count and the
// blocks are checked at once and the runs copied whole. Inlined into Load,
// which every element of a stored list goes through. The record is read at
// a cursor, the file's position moved once at the end of its texts; any
// other record is read by the file itself.
[[gnu::always_inline]] inline bool cDataRecord::LoadFields(cDataFile& file, ReadCursor& c) {
    const FieldTable& table = *m_table;
    const std::size_t whole = 4 + table.bytes;
    if (c.left < whole || LittleEndianInt(c.at) != table.fields.Count()) {
        const bool ok = LoadCountedFields(file);
        c = file.Cursor();
        return ok;
    }
    const std::uint8_t* at = c.at + 4;
    for (const FieldRun& run : table.runs) {
        const auto base = run.scratch ? std::uintptr_t{0} : reinterpret_cast<std::uintptr_t>(this);
        CopyBlock(reinterpret_cast<void*>(base + static_cast<std::uintptr_t>(run.offset)), at, run.bytes);
        at += run.bytes;
    }
    c.Skip(whole);
    return true;
}

bool cDataRecord::LoadCountedFields(cDataFile& file) {
    std::int32_t n = 0;
    if (!file.ReadInt(n)) return false;
    const cVector<FieldEntry>& fields = m_table->fields;
    // More blocks than this version registers cannot be placed anywhere: the
    // file is refused before a byte lands in a member.
    if (n < 0 || n > fields.Count()) {
        file.Fail("member count " + std::to_string(n) + " above " + std::to_string(fields.Count()));
        return false;
    }
    const auto stored = fields.begin() + n;
    std::size_t bytes = 0;
    for (auto f = fields.begin(); f != stored; ++f) bytes += f->Bytes();
    // The blocks lie one after the other: checked once, copied straight from
    // the file's bytes. A short file takes them one by one, so it fails at
    // the same block and leaves the same members as always.
    if (const std::uint8_t* at = file.TakeIfLeft(bytes)) {
        for (auto f = fields.begin(); f != stored; ++f) {
            CopyBlock(AddressOf(*f), at, f->Bytes());
            at += f->Bytes();
        }
        return true;
    }
    for (auto f = fields.begin(); f != stored; ++f) {
        if (!file.Read(AddressOf(*f), f->Bytes())) return false;
    }
    return true;
}

namespace {

// Out of line: the record's load, which every element of a list goes
// through, keeps a small frame.
[[gnu::noinline, gnu::cold]] bool FailStringCount(cDataFile& file, std::int32_t m, int registered) {
    file.Fail("string count " + std::to_string(m) + " above " + std::to_string(registered));
    return false;
}

}  // namespace

[[gnu::always_inline]] inline bool cDataRecord::LoadStrings(cDataFile& file, ReadCursor& c, int& read) {
    std::int32_t m = 0;
    if (c.left < 4) {
        // Too short for the count: the file fails there.
        file.MoveTo(c);
        return file.ReadInt(m);
    }
    m = LittleEndianInt(c.at);
    c.Skip(4);
    const cVector<std::ptrdiff_t>& strings = m_table->strings;
    if (m < 0 || m > strings.Count()) {
        file.MoveTo(c);
        return FailStringCount(file, m, strings.Count());
    }
    const auto stored = strings.begin() + m;
    const bool strip = StripCRFlag != 0;
    auto s = strings.begin();
    for (; s != stored && c.TakeText(StringAt(*s), strip); ++s) ++read;
    file.MoveTo(c);
    // A text that is not whole at the cursor fails the file here.
    for (; s != stored; ++s, ++read) {
        if (!file.ReadString(StringAt(*s), strip)) return false;
    }
    return true;
}

bool cDataRecord::Load(cDataFile& file) {
    UseFields(FileVersion);
    // Strings read are stripped as they are read; the others (a short or
    // failed file) as before, here.
    int read = 0;
    ReadCursor c = file.Cursor();
    // The elements of a stored list follow one another, and a large file's
    // bytes, just read, have left the nearest cache: those of the records
    // some way ahead are asked for now.
    constexpr std::size_t kAhead = 1024;
    if (c.left > kAhead) __builtin_prefetch(c.at + kAhead);
    const bool ok = LoadFields(file, c) && LoadStrings(file, c, read);
    if (StripCRFlag && read < StringCount()) StripCRFrom(read);
    if (FileVersion != DataVersion) UseFields(DataVersion);
    return ok && !file.Failed();
}

void cDataRecord::Save(cDataFile& file) {
    UseFields(DataVersion);
    file.WriteInt(m_table->fields.Count());
    for (const FieldEntry& f : m_table->fields) file.Write(AddressOf(f), f.Bytes());
    file.WriteInt(m_table->strings.Count());
    for (std::ptrdiff_t s : m_table->strings) {
        std::string& t = StringAt(s);
        // A string is stored up to its first zero byte, and the member keeps
        // what was stored.
        auto z = t.find('\0');
        if (z != std::string::npos) t.resize(z);
        file.WriteInt(static_cast<std::int32_t>(t.size() + 1));
        if (!t.empty()) file.Write(t.c_str(), t.size() + 1);
    }
}

int cDataRecord::LoadFile(const std::string& path) { return LoadOpenedFile(OpenDataFileRead(path, MaxFileBytes())); }

int cDataRecord::LoadOpenedFile(DataFilePtr f) {
    if (!f) return 0;
    bool ok = Load(*f);
    if (!ok || f->Failed()) {
        ReportRefusedRead(*f);
        OnLoadRefused();
        CloseDataFile(f);
        return 0;
    }
    CloseDataFile(f);
    return 1;
}

int cDataRecord::SaveFile(const std::string& path) {
    if (AbortFlag.load()) return 0;
    if (!MayReplacePlayerFile(path)) return 0;
    DataFilePtr f = OpenDataFileWrite(path);
    if (!f) return 0;
    Save(*f);
    if (!CloseDataFile(f)) {
        LogPrintf("%s : 書き込みに失敗しました", path.c_str());
        return 0;
    }
    return 1;
}
