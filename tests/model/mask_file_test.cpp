/*
 * Tests saving a mask with its layer list and schemes, and reading it back. TBytes spells out the
 * layout by hand, so the writer is compared with known bytes and the reader is fed known bytes,
 * neither relying on the other; round trips then join the two. Lists given to the reader often
 * start as sentinels, which a good read replaces and a failed one must leave alone. The last part
 * feeds damaged files to the reader while a probe records its largest allocation. Each test writes
 * into a temporary folder of its own.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <random>
#include <set>

#include "allocation_probe.h"
#include "mask_printers.h"
#include "model/mask.h"
#include "platform/plain/cp1250.h"
#include "platform/plain/errors.h"
#include "support/temp_folder.h"

namespace fs = std::filesystem;

namespace {

// ---- files ---------------------------------------------------------------------------------

using namespace test_files;

// "03 00 ff" -> the three bytes.
std::string Hex(const std::string& text)
{
    std::string out;
    // The index moves inside the body, by one for a space and by two for a byte. The digits must
    // therefore come in full pairs; a space may stand between bytes but not within one.
    for (std::size_t i = 0; i < text.size();) {
        if (text[i] == ' ') { ++i; continue; }
        out += static_cast<char>(std::stoi(text.substr(i, 2), nullptr, 16));
        i += 2;
    }
    return out;
}

// ---- the layout, written out independently of the code under test ----------------------------

struct TBytes {
    // The bytes built so far. Each method appends here and returns the object, so a chain of calls
    // reads in file order.
    std::string s;
    TBytes& U8(unsigned v) { s += static_cast<char>(v); return *this; }
    // Low byte first, whatever the machine's own byte order. Higher bits are dropped, so 65536
    // would be stored as 0.
    TBytes& U16(unsigned v) { return U8(v & 0xFF).U8((v >> 8) & 0xFF); }
    TBytes& U32(std::uint32_t v) { return U16(v & 0xFFFF).U16(v >> 16); }
    TBytes& Raw(const std::string& bytes) { s += bytes; return *this; }
    TBytes& Text(const std::string& bytes)  // up to 32 bytes, zero-filled
    {
        s += bytes;
        // The text must not exceed 32 bytes: the subtraction is unsigned and would wrap to a huge
        // count. A text of exactly 32 bytes gets no closing zero, which the reader tests make use
        // of.
        s.append(32 - bytes.size(), '\0');
        return *this;
    }
    // A run takes five bytes, and its end is the last column it covers, not the one after.
    TBytes& Run(unsigned layer, unsigned start, unsigned end) { return U8(layer).U16(start).U16(end); }
    TBytes& BlankRows(unsigned w, unsigned h)
    {
        U16(w).U16(h);
        // One run of layer 0 covers the whole row, so a width of 3 gives 0..2. The width must be
        // at least 1, since w - 1 would wrap for 0.
        for (unsigned y = 0; y < h; ++y) U16(1).Run(0, 0, w - 1);
        return *this;
    }
    // One record is 132 bytes: three texts of 32, then nine 32-bit fields. The two flags are
    // passed as raw numbers instead of being taken from the layer, so a test can store values that
    // a bool cannot express.
    TBytes& Layer(const TLayer& l, std::uint32_t lockedField, std::uint32_t subordinateField)
    {
        Text(l.Name).Text(l.Reserved).Text(l.ParentName);
        U32(static_cast<std::uint32_t>(l.RealColor)).U32(static_cast<std::uint32_t>(l.MaskColor));
        U32(static_cast<std::uint32_t>(l.PaintColor)).U32(lockedField).U32(subordinateField);
        U32(static_cast<std::uint32_t>(l.OdstinId)).U32(static_cast<std::uint32_t>(l.VejirId));
        return U32(static_cast<std::uint32_t>(l.Quantity)).U32(static_cast<std::uint32_t>(l.FirmaId));
    }
    // The bools convert to 0 or 1, the normal stored form of the flags.
    TBytes& Layer(const TLayer& l) { return Layer(l, l.Locked, l.Subordinate); }
};

TLayer DefaultLayer()
{
    TLayer layer;
    InitDefaultLayer(layer);
    return layer;
}

// A layer with every stored field away from its default, so that a field in the wrong place
// shows.
TLayer PaintedLayer(const std::string& name)
{
    TLayer l;
    l.Name = name;
    l.Reserved = "rez";
    l.ParentName = OriginalLayerName;
    l.RealColor = 0x00D0C0B0;
    l.MaskColor = 0x00010203;
    l.PaintColor = 0x00A0B0C0;
    l.Locked = true;
    l.Subordinate = true;
    l.OdstinId = 123456;
    // Negative and extreme numbers show whether the fields keep their sign and all 32 bits. TBytes
    // casts them to unsigned, so -7 is stored as F9 FF FF FF.
    l.VejirId = -7;
    l.Quantity = 0x7FFFFFFF;
    l.FirmaId = INT32_MIN;
    return l;
}

// What a layer comes back as: the memory-only flags are false after reading.
TLayer AsRead(TLayer l)
{
    // Selected and Hidden have no place in the record. InitDefaultLayer sets both to true, so even
    // a default layer differs from its copy read back unless it passes through here.
    l.Selected = false;
    l.Hidden = false;
    return l;
}

TLayerList AsRead(TLayerList list)
{
    for (TLayer& l : list) l = AsRead(l);
    return list;
}

// Lists the caller holds before reading; a failed read must leave exactly these.
TLayerList SentinelLayers() { return {DefaultLayer(), PaintedLayer("stara")}; }
TSchemeList SentinelSchemes() { return {{"stare", {PaintedLayer("x")}}}; }

bool IsUtf8(const std::string& text) { return cp1250::TryFromUtf8(text).has_value(); }

// ---- writing ---------------------------------------------------------------------------------

TEST(MaskFile, BlankProjectIsThe158ByteFile)
{
    const TTempFolder folder;
    const fs::path file = folder / "dum.bmp.mask";
    // The size adds up as 4 bytes for the dimensions, two rows of 7, 4 for the layer count, 132
    // for the layer and 4 for the scheme count, which makes 158.
    TMask::CreateBlank(3, 2)->SaveMaskFile(file, {DefaultLayer()}, {});

    const std::string expected =
        Hex("03 00 02 00"                                 // width, height
            "01 00  00 00 00 02 00"                       // row 0: one run, layer 0, 0..2
            "01 00  00 00 00 02 00"                       // row 1
            "01 00 00 00") +                              // one layer
        "Origin\xE1l" + std::string(24, '\0') +           // Name
        std::string(32, '\0') + std::string(32, '\0') +   // Reserved, ParentName
        Hex("FF FF FF 00  FF FF FF 00  FF FF FF FF"       // RealColor, MaskColor, PaintColor
            "00 00 00 00  00 00 00 00"                    // Locked, Subordinate
            "FF FF FF FF  FF FF FF FF  00 00 00 00  FF FF FF FF"  // Odstin, Vejir, Quantity, Firma
            "00 00 00 00");                               // no scheme
    ASSERT_EQ(expected.size(), 158u);
    EXPECT_EQ(ReadBytes(file), expected);

    // The lists are not empty before the read, so the checks below also prove that reading
    // replaces their contents and does not append to them.
    TLayerList layers = SentinelLayers();
    TSchemeList schemes = SentinelSchemes();
    auto mask = TMask::CreateFromFile(file, layers, schemes);
    EXPECT_EQ(mask->Width, 3);
    EXPECT_EQ(mask->Height, 2);
    EXPECT_EQ(mask->Rows, std::vector<TMaskRow>(2, TMaskRow{{0, 0, 2}}));
    EXPECT_EQ(layers, TLayerList{AsRead(DefaultLayer())});
    EXPECT_TRUE(schemes.empty());
    EXPECT_EQ(mask->LayerLocked, (std::array<bool, 256>{}));
}

// Every field of the layer and scheme records at its offset; equal neighbouring runs written
// as they are.
TEST(MaskFile, WriterFollowsTheLayout)
{
    const TTempFolder folder;
    const fs::path file = folder / "a.mask";
    auto mask = TMask::CreateBlank(2, 1);
    // The runs are set directly, since the test needs two neighbours of the same layer that stay
    // separate. A writer that merged them would store one run 0..1 and a count of 1.
    mask->Rows[0] = {{1, 0, 0}, {1, 1, 1}};
    TLayer saved = PaintedLayer("v sch\xE9matu");
    // The saved layer differs from those in the main list in its name and lock flag, so a scheme
    // written from the wrong list would show.
    saved.Locked = false;
    const TLayerList layers = {DefaultLayer(), PaintedLayer("Zed")};
    // The second scheme has neither name nor layers and must still take its 36 bytes: 32 zeros and
    // a count of 0.
    const TSchemeList schemes = {{"Jaro", {saved}}, {"", {}}};
    mask->SaveMaskFile(file, layers, schemes);

    TBytes expected;
    expected.U16(2).U16(1).U16(2).Run(1, 0, 0).Run(1, 1, 1);
    expected.U32(2).Layer(layers[0]).Layer(layers[1]);
    expected.U32(2).Text("Jaro").U32(1).Layer(saved).Text("").U32(0);
    EXPECT_EQ(ReadBytes(file), expected.s);
}

// The writer keeps its buffer between saves: a save after one of long texts and large runs
// holds nothing of it, whether the file before was larger, much larger or of the same size.
TEST(MaskFile, ASaveKeepsNothingOfTheSaveBefore)
{
    const TTempFolder folder;
    // The earlier file takes 444 + 12 * rows bytes, that is 456, 480 and 5244. The file saved
    // after it takes 456, so one row gives the equal size and the others the larger ones.
    for (const int rowsBefore : {1, 3, 400}) {
        SCOPED_TRACE(rowsBefore);
        auto before = TMask::CreateBlank(65535, rowsBefore);
        // High bytes fill the runs, and the texts below are filled up to their last usable byte.
        // Anything left over from this save would then stand out where the next one expects zeros
        // or small numbers.
        for (TMaskRow& row : before->Rows) row = {{255, 0, 65534}, {254, 65534, 65534}};
        TLayer full = PaintedLayer(std::string(31, '\xFF'));
        full.Reserved = full.ParentName = full.Name;
        before->SaveMaskFile(folder / "before.mask", {full, full}, {{std::string(31, '\xEE'), {full}}});

        const fs::path file = folder / "a.mask";
        auto mask = TMask::CreateBlank(2, 1);
        mask->Rows[0] = {{1, 0, 0}, {0, 1, 1}};
        const TLayerList layers = {DefaultLayer(), PaintedLayer("Zed")};
        // The name and the zeros after it land in a buffer that held longer texts, so the padding
        // has to be written anew on each save.
        mask->SaveMaskFile(file, layers, {{"Jaro", {layers[1]}}});
        TBytes expected;
        expected.U16(2).U16(1).U16(2).Run(1, 0, 0).Run(0, 1, 1);
        expected.U32(2).Layer(layers[0]).Layer(layers[1]);
        expected.U32(1).Text("Jaro").U32(1).Layer(layers[1]);
        EXPECT_EQ(ReadBytes(file), expected.s);
    }
}

// The reader's view of the same layout, from a file built by hand.
TEST(MaskFile, ReaderFollowsTheLayout)
{
    const TTempFolder folder;
    const fs::path file = folder / "a.mask";
    const TLayer zed = PaintedLayer("Zed");
    TLayer saved = PaintedLayer("Okno");
    saved.Subordinate = false;
    TBytes bytes;
    // The first row names layer 7 although the list holds only two layers. The reader must keep
    // the number and not check it against the list.
    bytes.U16(4).U16(2).U16(2).Run(0, 0, 1).Run(7, 2, 3).U16(1).Run(0, 0, 3);
    bytes.U32(2).Layer(DefaultLayer()).Layer(zed);
    bytes.U32(1).Text("Podzim").U32(1).Layer(saved);
    WriteBytes(file, bytes.s);

    TLayerList layers;
    TSchemeList schemes;
    auto mask = TMask::CreateFromFile(file, layers, schemes);
    EXPECT_EQ(mask->Width, 4);
    EXPECT_EQ(mask->Height, 2);
    EXPECT_EQ(mask->Rows, (std::vector<TMaskRow>{{{0, 0, 1}, {7, 2, 3}}, {{0, 0, 3}}}));
    EXPECT_EQ(layers, (TLayerList{AsRead(DefaultLayer()), AsRead(zed)}));
    EXPECT_EQ(schemes, (TSchemeList{{"Podzim", {AsRead(saved)}}}));
}

// Rows of every length up to a few dozen runs (the reader turns records into runs four at a
// time) with every bit of the fields used, written by hand and read back as they are stored.
TEST(MaskFile, ReaderTakesRowsOfAnyLengthAsStored)
{
    const TTempFolder folder;
    const fs::path file = folder / "a.mask";
    // The fixed seed gives the same rows on every run, so a failure can be repeated.
    std::mt19937 random(4);
    std::vector<TMaskRow> rows;
    TBytes bytes;
    bytes.U16(65535).U16(41);
    // Counts from 0 to 40 cover every remainder of a division by four many times over, including
    // rows shorter than one group of four.
    for (unsigned count = 0; count <= 40; ++count) {
        TMaskRow row;
        bytes.U16(count);
        for (unsigned i = 0; i < count; ++i) {
            // Three separate initialisers draw in a fixed order; as arguments of one call they
            // could be drawn in any order. The start may exceed the end or the width, since the
            // reader is expected to pass on any 16-bit value.
            const unsigned layer = random() & 0xFF, start = random() & 0xFFFF, end = random() & 0xFFFF;
            row.push_back({static_cast<std::uint8_t>(layer), static_cast<std::int32_t>(start), static_cast<std::int32_t>(end)});
            bytes.Run(layer, start, end);
        }
        rows.push_back(row);
    }
    bytes.U32(1).Layer(DefaultLayer()).U32(0);
    WriteBytes(file, bytes.s);
    TLayerList layers;
    TSchemeList schemes;
    EXPECT_EQ(TMask::CreateFromFile(file, layers, schemes)->Rows, rows);
}

TEST(MaskFile, RoundTripKeepsWhatTheFileStores)
{
    const TTempFolder folder;
    const fs::path file = folder / "a.mask";
    auto mask = TMask::CreateBlank(12, 3);
    mask->FillSpan(2, 5, 0, 1);
    mask->FillSpan(0, 11, 1, 2);
    mask->Rows[2] = {{1, 0, 3}, {1, 4, 7}, {0, 8, 11}};  // equal neighbours, as the remove-layer leaves them
    const std::string name31(31, 'n');
    // The first 31 characters are all 'd' and the digits follow, so the cut is easy to see: none
    // of the digits may come back.
    const std::string name40 = std::string(31, 'd') + "123456789";
    // The source text is UTF-8 and is converted first, because layer names are held and stored in
    // code page 1250, with one byte for each letter.
    TLayer czech = PaintedLayer(cp1250::FromUtf8("Žluťoučká stěna ěščřžýáíé"));
    czech.Locked = false;
    TLayer last = PaintedLayer(name40);
    last.Locked = false;
    const TLayerList layers = {DefaultLayer(), czech, PaintedLayer(name31), last};
    // Two schemes share a name on purpose. Both must come back, in order, so nothing may look
    // schemes up or merge them by name.
    const TSchemeList schemes = {{"Jaro", {layers[0], layers[1]}}, {"Jaro", {layers[2]}}, {cp1250::FromUtf8("Prázdné"), {}}};
    mask->SaveMaskFile(file, layers, schemes);

    TLayerList readLayers = SentinelLayers();
    TSchemeList readSchemes = SentinelSchemes();
    auto read = TMask::CreateFromFile(file, readLayers, readSchemes);

    TLayerList expectedLayers = AsRead(layers);
    // The writer keeps 31 bytes of a longer name and leaves the last byte of the field as the
    // closing zero. This is the only difference expected besides the memory-only flags.
    expectedLayers[3].Name = name40.substr(0, 31);
    EXPECT_EQ(read->Rows, mask->Rows);
    EXPECT_EQ(readLayers, expectedLayers);
    EXPECT_EQ(readLayers[2].Name, name31);
    EXPECT_EQ(readSchemes, (TSchemeList{{"Jaro", AsRead(TLayerList{layers[0], layers[1]})},
                                        {"Jaro", AsRead(TLayerList{layers[2]})},
                                        {cp1250::FromUtf8("Prázdné"), {}}}));
}

TEST(MaskFile, LockFlagsComeFromTheLayerListOnly)
{
    const TTempFolder folder;
    const fs::path file = folder / "a.mask";
    TLayerList layers(5, DefaultLayer());
    for (int i = 0; i < 5; ++i) layers[static_cast<std::size_t>(i)].Name = "L" + std::to_string(i);
    layers[2].Locked = true;
    // Each possible source of a lock marks other layers: the list marks 2, the scheme 1 and 3, the
    // mask's own table 4. Whichever entries are set after reading tell where they came from.
    TLayerList saved = layers;
    saved[2].Locked = false;
    saved[1].Locked = saved[3].Locked = true;
    auto mask = TMask::CreateBlank(4, 1);
    mask->SetLocked(4, true);  // the mask's own table is not what the file stores
    mask->SaveMaskFile(file, layers, {{"s", saved}});

    TLayerList readLayers;
    TSchemeList readSchemes;
    auto read = TMask::CreateFromFile(file, readLayers, readSchemes);
    std::array<bool, 256> expected{};
    expected[2] = true;
    EXPECT_EQ(read->LayerLocked, expected);
    EXPECT_TRUE(readLayers[2].Locked);
    // The scheme keeps its own flags; they are read, but must not reach the mask's table.
    EXPECT_TRUE(readSchemes[0].SavedLayers[3].Locked);
}

// Values that a 16-bit field cannot hold, and lists the reader would refuse, are refused before
// anything is written.
TEST(MaskFile, SaveRefusesWhatTheFormatCannotHold)
{
    struct TCase {
        const char* name;
        // A function rather than a finished mask, so each one is built only when its case runs.
        std::function<std::unique_ptr<TMask>()> make;
        std::size_t layerCount;
    };
    const std::vector<TCase> cases = {
        {"wider than 65535", [] { return TMask::CreateBlank(65536, 1); }, 1},
        {"taller than 65535", [] { return TMask::CreateBlank(1, 65536); }, 1},
        {"negative width", [] { return TMask::CreateBlank(-1, 1); }, 1},
        {"row of 65536 runs",
         [] {
             auto m = TMask::CreateBlank(10, 1);
             // One run more than the 16-bit count can express: 65536 would be stored as 0 and the
             // reader would take the runs for what follows them.
             m->Rows[0].assign(65536, TMaskRun{0, 0, 0});
             return m;
         },
         1},
        {"run beyond 16 bits",
         [] {
             auto m = TMask::CreateBlank(10, 1);
             // In 16 bits 70000 would turn into 4464, a valid-looking column, so the error could
             // not be noticed when reading.
             m->Rows[0] = {{0, 0, 70000}};
             return m;
         },
         1},
        {"rows missing",
         [] {
             auto m = TMask::CreateBlank(10, 2);
             // The height still says 2. Written as it is, the file would promise a row that it
             // does not have.
             m->Rows.pop_back();
             return m;
         },
         1},
        {"256 layers", [] { return TMask::CreateBlank(1, 1); }, 256},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        const TTempFolder folder;
        const fs::path file = folder / "dům.bmp.mask";
        // An older file stands at the target, so the test can tell whether a refused save has
        // truncated or replaced it.
        WriteBytes(file, "the previous file");
        const TLayerList layers(c.layerCount, DefaultLayer());
        try {
            c.make()->SaveMaskFile(file, layers, {});
            ADD_FAILURE() << "saved";
        } catch (const EInOutError& e) {
            // The mask is made inside the try block too, but only the save knows the file, so a
            // message with its path must come from there.
            EXPECT_NE(std::string(e.what()).find(file.string()), std::string::npos) << e.what();
            EXPECT_TRUE(IsUtf8(e.what()));
        }
        EXPECT_EQ(ReadBytes(file), "the previous file");
        // The folder may hold nothing but the old file, so a refused save must not leave a
        // temporary one behind.
        EXPECT_EQ(folder.Names(), std::set<std::string>{"dům.bmp.mask"});
    }
}

// ---- reading ---------------------------------------------------------------------------------

TEST(MaskFile, ReaderNeedsAFileItMayWrite)
{
    const TTempFolder folder;
    // A folder can be opened for reading on Linux, so this case must fail when the file is opened
    // for writing.
    fs::create_directory(folder / "složka.mask");
    const std::vector<std::pair<const char*, std::string>> cases = {
        {"missing", folder / "chybí.mask"},
        {"a folder", folder / "složka.mask"},
        // A running program cannot be opened for writing, not even by root.
        {"readable but not writable", "/proc/self/exe"},
    };
    for (const auto& [name, path] : cases) {
        SCOPED_TRACE(name);
        TLayerList layers = SentinelLayers();
        TSchemeList schemes = SentinelSchemes();
        try {
            TMask::CreateFromFile(path, layers, schemes);
            ADD_FAILURE() << "read";
        } catch (const EInOutError& e) {
            const std::string message = e.what();
            EXPECT_NE(message.find(path), std::string::npos) << message;
            // The wording for a file that cannot be opened sets this failure apart from one met
            // later, while reading the contents.
            EXPECT_NE(message.find("nelze otevřít"), std::string::npos) << message;
        }
        EXPECT_EQ(layers, SentinelLayers());
        EXPECT_EQ(schemes, SentinelSchemes());
    }
}

TEST(MaskFile, TextFieldsHoldAtMost31BytesAndEndAtTheFirstZero)
{
    struct TCase {
        const char* name;
        std::string field;  // the 32 bytes as stored
        std::string text;   // as read
    };
    // The case with a zero inside gives its length, 5, because a string made from the bare literal
    // would end at that zero. The field with no zero must yield all 32 bytes and not run on into
    // the next field.
    const std::vector<TCase> cases = {
        {"empty", "", ""},
        {"31 bytes and a zero", std::string(31, 'a'), std::string(31, 'a')},
        {"32 bytes, no zero", std::string(32, 'b'), std::string(32, 'b')},
        {"bytes after the zero are ignored", std::string("ab\0cd", 5), "ab"},
        {"code page 1250 bytes", "\x8A\x9E\xE8\xF8", "\x8A\x9E\xE8\xF8"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        const TTempFolder folder;
        TLayer layer = DefaultLayer();
        TBytes bytes;
        bytes.BlankRows(1, 1).U32(1);
        // The same field goes into all three texts. The rest comes from a normal record without
        // its first 96 bytes, which leaves the 36 bytes of numbers.
        bytes.Text(c.field).Text(c.field).Text(c.field).Raw(TBytes().Layer(layer).s.substr(96));
        bytes.U32(1).Text(c.field).U32(0);
        WriteBytes(folder / "a.mask", bytes.s);
        TLayerList layers;
        TSchemeList schemes;
        TMask::CreateFromFile(folder / "a.mask", layers, schemes);
        EXPECT_EQ(layers.at(0).Name, c.text);
        EXPECT_EQ(layers.at(0).Reserved, c.text);
        EXPECT_EQ(layers.at(0).ParentName, c.text);
        EXPECT_EQ(schemes.at(0).Name, c.text);
    }
}

TEST(MaskFile, FlagFieldsReadTheirLowestByteOnly)
{
    // The lowest byte is stored first, so 0x00000100 is 00 01 00 00 and reads as false, while
    // 0x000000FF reads as true although it is not 1.
    const std::vector<std::pair<std::uint32_t, bool>> cases = {
        {0x00000000, false}, {0x00000001, true},  {0x00000100, false},
        {0x01000000, false}, {0xFFFFFF00, false}, {0x000000FF, true},
    };
    for (const auto& [field, value] : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << field);
        const TTempFolder folder;
        TBytes bytes;
        bytes.BlankRows(1, 1).U32(1).Layer(DefaultLayer(), field, field).U32(0);
        WriteBytes(folder / "a.mask", bytes.s);
        TLayerList layers;
        TSchemeList schemes;
        auto mask = TMask::CreateFromFile(folder / "a.mask", layers, schemes);
        EXPECT_EQ(layers.at(0).Locked, value);
        EXPECT_EQ(layers.at(0).Subordinate, value);
        // The mask's lock table must take the flag as the layer does, not test the whole 32-bit
        // field.
        EXPECT_EQ(mask->LayerLocked[0], value);
    }
}

TEST(MaskFile, LayerCountUpTo255IsReadAndMoreIsRefused)
{
    const std::vector<std::pair<std::uint32_t, bool>> cases = {
        {0, true}, {255, true}, {256, false}, {0xFFFFFFFF, false}};
    for (const auto& [count, accepted] : cases) {
        SCOPED_TRACE(count);
        const TTempFolder folder;
        TBytes bytes;
        bytes.BlankRows(2, 1).U32(count);
        // For a refused count no layer is written: the loop ends at once, so 0xFFFFFFFF does not
        // try to build a file of that many records.
        for (std::uint32_t i = 0; accepted && i < count; ++i) {
            TLayer l = DefaultLayer();
            l.Name = "L" + std::to_string(i);
            bytes.Layer(l);
        }
        bytes.U32(0);
        WriteBytes(folder / "a.mask", bytes.s);
        TLayerList layers = SentinelLayers();
        TSchemeList schemes = SentinelSchemes();
        if (accepted) {
            TMask::CreateFromFile(folder / "a.mask", layers, schemes);
            // ASSERT stops the test here if the size is wrong, before back() is called on a list
            // that may be empty.
            ASSERT_EQ(layers.size(), count);  // no "Originál" put back into an empty list
            if (count > 0) {
                EXPECT_EQ(layers.back().Name, "L254");
            }
            EXPECT_TRUE(schemes.empty());
        } else {
            EXPECT_THROW(TMask::CreateFromFile(folder / "a.mask", layers, schemes), EMaskFileRefused);
            EXPECT_EQ(layers, SentinelLayers());
            EXPECT_EQ(schemes, SentinelSchemes());
        }
    }
}

// Rows that break the invariants come back exactly as stored and are written back byte for byte;
// the renderer and FillSpan cope with them.
TEST(MaskFile, RunsAreKeptAsStored)
{
    const TTempFolder folder;
    TBytes bytes;
    bytes.U16(10).U16(6);
    bytes.U16(2).Run(3, 0, 4).Run(3, 5, 9);  // equal neighbours
    bytes.U16(2).Run(1, 0, 3).Run(2, 6, 9);  // a gap
    bytes.U16(2).Run(1, 5, 9).Run(2, 0, 4);  // out of order
    bytes.U16(1).Run(4, 0, 65535);           // beyond the row
    bytes.U16(0);                            // no run
    // The end lies before the start and layer 200 is not in the list; the run is still stored and
    // must not be dropped as empty.
    bytes.U16(1).Run(200, 9, 2);             // empty run of a layer no list has
    bytes.U32(1).Layer(DefaultLayer()).U32(0);
    WriteBytes(folder / "a.mask", bytes.s);

    TLayerList layers;
    TSchemeList schemes;
    auto mask = TMask::CreateFromFile(folder / "a.mask", layers, schemes);
    EXPECT_EQ(mask->Rows, (std::vector<TMaskRow>{{{3, 0, 4}, {3, 5, 9}},
                                                 {{1, 0, 3}, {2, 6, 9}},
                                                 {{1, 5, 9}, {2, 0, 4}},
                                                 {{4, 0, 65535}},
                                                 {},
                                                 {{200, 9, 2}}}));
    // The layers written are those just read. Their Selected and Hidden flags have changed, but
    // the file does not hold these, so the bytes can still match in full.
    mask->SaveMaskFile(folder / "b.mask", layers, schemes);
    EXPECT_EQ(ReadBytes(folder / "b.mask"), bytes.s);
}

struct THostileFile {
    // Serves as the end of the test's name and as the file name, so it has to be unique and made
    // of letters, digits or underscores, as GoogleTest requires.
    const char* name;
    std::string bytes;
};

// Ends after the rows, just where the layer count is due. Cases append a bad count or a cut record
// to it, so the reader gets that far before it fails.
std::string ValidUpToLayers() { return TBytes().BlankRows(3, 2).s; }

// Ends after one whole layer, where the scheme count is due.
std::string ValidUpToSchemes() { return TBytes().BlankRows(3, 2).U32(1).Layer(DefaultLayer()).s; }

// The start of a layer record, for cutting a file inside it: 100 bytes end after the first number
// and 131 lack just the last byte.
std::string FirstRecordBytes(std::size_t n) { return TBytes().Layer(DefaultLayer()).s.substr(0, n); }

// Each is a fault a damaged or hostile file may have; every one must fail at once with the
// input/output error, before any allocation that its counts ask for.
const std::vector<THostileFile> kHostileFiles = {
    {"Empty", ""},
    {"CutInSize", Hex("03 00 02")},
    {"NoRows", Hex("03 00 02 00")},
    {"HeightBeyondFile", TBytes().U16(3).U16(65535).U16(1).Run(0, 0, 2).s},
    {"RunCountBeyondFile", TBytes().U16(3).U16(1).U16(65535).Run(0, 0, 2).s},
    {"CutInRun", TBytes().U16(3).U16(1).U16(1).U8(0).U16(0).s},
    {"NoLayerCount", ValidUpToLayers()},
    {"CutInLayerCount", ValidUpToLayers() + Hex("01 00")},
    {"LayerCountBeyondFile", TBytes().Raw(ValidUpToLayers()).U32(200).Layer(DefaultLayer()).U32(0).s},
    {"CutInLayerRecord", TBytes().Raw(ValidUpToLayers()).U32(1).Raw(FirstRecordBytes(100)).s},
    {"NoSchemeCount", ValidUpToSchemes()},
    {"SchemeCountHuge", TBytes().Raw(ValidUpToSchemes()).U32(0xFFFFFFFF).s},
    {"SchemeCountBeyondFile", TBytes().Raw(ValidUpToSchemes()).U32(2).Text("s").U32(0).s},
    {"CutInSchemeName", TBytes().Raw(ValidUpToSchemes()).U32(1).Raw("Jaro").s},
    {"SavedLayerCountHuge", TBytes().Raw(ValidUpToSchemes()).U32(1).Text("s").U32(0xFFFFFFFF).s},
    {"SavedLayerCountBeyondFile",
     TBytes().Raw(ValidUpToSchemes()).U32(1).Text("s").U32(3).Layer(DefaultLayer()).s},
    {"CutInSavedLayer", TBytes().Raw(ValidUpToSchemes()).U32(1).Text("s").U32(1).Raw(FirstRecordBytes(131)).s},
};

// GoogleTest finds this by argument lookup, so it must stay in the namespace of the type. It makes
// reports show the name instead of the raw bytes.
void PrintTo(const THostileFile& f, std::ostream* os) { *os << f.name; }

class HostileMaskFiles : public testing::TestWithParam<THostileFile> {};

// The read must throw EInOutError with the path in its message, ask for no large block and leave
// both lists alone.
TEST_P(HostileMaskFiles, FailCleanly)
{
    const TTempFolder folder;
    const fs::path file = folder / (std::string(GetParam().name) + ".mask");
    WriteBytes(file, GetParam().bytes);
    TLayerList layers = SentinelLayers();
    TSchemeList schemes = SentinelSchemes();

    // Neither this text nor a foreign exception passes for the expected error by itself, since the
    // check below looks for the file's path.
    std::string failure = "no error";
    std::size_t largest = 0;
    {
        // The probe starts after the file and the lists are made, so their allocations are not
        // counted.
        const TAllocationProbe probe;
        try {
            TMask::CreateFromFile(file, layers, schemes);
        } catch (const EInOutError& e) {
            failure = e.what();
        } catch (const std::exception& e) {
            failure = std::string("wrong error: ") + e.what();
        }
        // Taken while the probe still exists; the checks come after the block, so what they
        // allocate plays no part.
        largest = probe.Largest();
    }
    EXPECT_NE(failure.find(file.string()), std::string::npos) << failure;
    // A count must be checked against the bytes left before memory is reserved. The 65535 runs
    // claimed by RunCountBeyondFile would take 327675 bytes even in their stored form, far above
    // this limit of 65536.
    EXPECT_LT(largest, 64u * 1024);
    EXPECT_EQ(layers, SentinelLayers());
    EXPECT_EQ(schemes, SentinelSchemes());
}

INSTANTIATE_TEST_SUITE_P(MaskFile, HostileMaskFiles, testing::ValuesIn(kHostileFiles),
                         [](const auto& info) { return std::string(info.param.name); });

// The hostile files above are cut from these; they must read, or the table proves nothing.
TEST(MaskFile, HostileFilesAreCutFromValidOnes)
{
    const TTempFolder folder;
    // The three end where the damaged ones go wrong: after the rows with both counts 0, after one
    // layer with no scheme, and after a scheme with one saved layer. If one were refused, a case
    // cut from it could fail for the wrong reason.
    const std::vector<std::string> valid = {
        TBytes().Raw(ValidUpToLayers()).U32(0).U32(0).s,
        TBytes().Raw(ValidUpToSchemes()).U32(0).s,
        TBytes().Raw(ValidUpToSchemes()).U32(1).Text("s").U32(1).Layer(DefaultLayer()).s,
    };
    for (const std::string& bytes : valid) {
        WriteBytes(folder / "a.mask", bytes);
        TLayerList layers;
        TSchemeList schemes;
        EXPECT_NO_THROW(TMask::CreateFromFile(folder / "a.mask", layers, schemes));
    }
}

}  // namespace
