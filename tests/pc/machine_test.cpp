/*
 * Checks the shared memory block that stands for one PC, and the interrupt vectors kept beside it.
 * Machine::Create makes a block, either behind a descriptor, named "fd:N", or in a named file, and
 * Attach maps an existing one by that name after checking access rights, size, magic and version.
 * Both mappings then see the same video memory, BIOS data and arena. Far addresses reach the block
 * through Resolve, and ArenaAllocate hands out pieces of the arena. The vector test needs no
 * machine of its own.
 */
#include "pc/machine/machine.h"

#include <gtest/gtest.h>

#include <random>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>

#include "pc/machine/interrupts.h"

namespace {

namespace fs = std::filesystem;

// Without a file name the machine has no path and is reached by its "fd:" name; with one it lives
// in that file.
std::unique_ptr<pc::Machine> NewMachine(const std::string& file = {}) {
  pc::MachineOptions o;
  o.drive_root = "/tmp";
  o.file = file;
  return pc::Machine::Create(o);
}

// A name no other process uses, even when process numbers come round again.
std::string TempName(const char* tag) {
  // Seeded once per process, so later calls continue the sequence and get new numbers.
  static std::mt19937_64 random(std::random_device{}());
  return (fs::temp_directory_path() /
          (std::string("quartex-") + tag + "-" + std::to_string(getpid()) + "-" + std::to_string(random() % 1000000000)))
      .string();
}

TEST(Machine, NewMachineIsPrivateAndSetUp) {
  auto m = NewMachine();
  ASSERT_TRUE(m);
  // Finding "fd:" at position 0 tests that the name starts with it; substr(3) below then leaves
  // the descriptor number.
  EXPECT_EQ(m->name().rfind("fd:", 0), 0u);
  struct stat st {};
  ASSERT_EQ(stat(("/proc/self/fd/" + m->name().substr(3)).c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);
  EXPECT_EQ(m->block().header.version, pc::kMachineLayoutVersion);
  EXPECT_TRUE(m->block().ega.present);
  EXPECT_FALSE(m->block().ega.graphics_mode);
  EXPECT_EQ(m->block().ega.palette[6], 20);
  // The last cell of the 25 by 80 text screen, to show that clearing reached the end.
  EXPECT_EQ(m->text().cells[24][79][0], ' ');
  EXPECT_EQ(m->text().cells[24][79][1], pc::kTextAttribute);
  EXPECT_STREQ(m->settings().drive_root, "/tmp");
  EXPECT_TRUE(m->DataVector(pc::kServerVector).IsNull());
}

// Programs start in their own working folders, so folders given relative to
// the runner's are kept as absolute paths.
TEST(Machine, RelativeFoldersBecomeAbsolute) {
  // The working folder belongs to the whole process. It is put back right after Create, before the
  // assertion, which could otherwise leave the test with "/usr" still current.
  const fs::path before = fs::current_path();
  fs::current_path("/usr");
  pc::MachineOptions o;
  o.drive_root = "share";
  o.program_folder = "bin";
  auto m = pc::Machine::Create(o);
  fs::current_path(before);
  ASSERT_TRUE(m);
  EXPECT_STREQ(m->settings().drive_root, "/usr/share");
  EXPECT_STREQ(m->settings().program_folder, "/usr/bin");
}

TEST(Machine, TwoMappingsOfOneMachineShareItsBytes) {
  auto a = NewMachine();
  auto b = pc::Machine::Attach(a->name());
  ASSERT_TRUE(b);
  // Serials tell mappings apart, even when they share one block.
  EXPECT_NE(a->serial(), b->serial());
  a->block().ega.planes[2][0x1234] = 0x5A;
  a->SetDataVector(pc::kServerVector, {0x1000, 0x0010});
  a->block().bios_data[0x17] = 0x40;
  EXPECT_EQ(b->block().ega.planes[2][0x1234], 0x5A);
  EXPECT_EQ(b->DataVector(pc::kServerVector), (pc::FarPtr{0x1000, 0x0010}));
  EXPECT_EQ(b->block().bios_data[0x17], 0x40);
}

TEST(Machine, AttachRefusesWhatIsNotThisMachineLayout) {
  pc::MachineError e = pc::MachineError::kOk;
  {
    auto m = NewMachine();
    m->block().header.version = pc::kMachineLayoutVersion + 1;
    EXPECT_FALSE(pc::Machine::Attach(m->name(), &e));
    EXPECT_EQ(e, pc::MachineError::kWrongVersion);
    // The version is repaired before the magic is damaged, so that each attempt meets a single
    // fault and the error code can be tied to it.
    m->block().header.version = pc::kMachineLayoutVersion;
    m->block().header.magic[0] = 'X';
    EXPECT_FALSE(pc::Machine::Attach(m->name(), &e));
    EXPECT_EQ(e, pc::MachineError::kWrongMagic);
  }
  const std::string path = TempName("machine");
  {
    auto m = NewMachine(path);
    ASSERT_TRUE(m);
    EXPECT_EQ(m->name(), path);
    EXPECT_TRUE(pc::Machine::Attach(path, &e));
    // Read access for others is enough for a refusal; mode 0600 is required.
    chmod(path.c_str(), 0644);
    EXPECT_FALSE(pc::Machine::Attach(path, &e));
    EXPECT_EQ(e, pc::MachineError::kNotPrivate);
    chmod(path.c_str(), 0600);
    // A block of another size with our magic is another layout.
    ASSERT_EQ(truncate(path.c_str(), 4096), 0);
    EXPECT_FALSE(pc::Machine::Attach(path, &e));
    EXPECT_EQ(e, pc::MachineError::kWrongVersion);
  }
  EXPECT_FALSE(fs::exists(path));  // the creator removes its file
  {
    const int fd = open(path.c_str(), O_CREAT | O_WRONLY | O_EXCL, 0600);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(write(fd, "not a machine", 13), 13);
    close(fd);
    EXPECT_FALSE(pc::Machine::Attach(path, &e));
    // Without the magic, a wrong size is reported as such, whereas the shortened machine above
    // still had it and counted as another version.
    EXPECT_EQ(e, pc::MachineError::kWrongSize);
    fs::remove(path);
  }
  // No number, not a number, a negative one, a descriptor that is not open and a missing path: the
  // five fail alike, before any content is looked at.
  for (const char* bad : {"fd:", "fd:x", "fd:-1", "fd:99999", "/nonexistent/machine"}) {
    EXPECT_FALSE(pc::Machine::Attach(bad, &e)) << bad;
    EXPECT_EQ(e, pc::MachineError::kCannotOpen) << bad;
  }
}

TEST(MachineDeathTest, ProgramRefusesAMachineOfAnotherVersion) {
  const std::string path = TempName("old-machine");
  auto m = NewMachine(path);
  ASSERT_TRUE(m);
  m->block().header.version = pc::kMachineLayoutVersion + 1;
  // In this style the child runs the test binary anew, up to the statement that dies. It therefore
  // makes a machine file under its own random name, and since exit skips the destructor of m, the
  // child has to remove that file itself.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // The dying program reaches the machine through a descriptor of the file,
  // whose name is gone already: it leaves nothing behind in the folder.
  EXPECT_EXIT(
      {
        const int fd = open(path.c_str(), O_RDWR | O_CLOEXEC);
        fs::remove(path);
        setenv(pc::kMachineVariable, ("fd:" + std::to_string(fd)).c_str(), 1);
        pc::InstallMachine(nullptr);
        pc::ThisMachine();
      },
      ::testing::ExitedWithCode(1), "another layout version");
}

TEST(Machine, FarAddressesResolveInsideTheArenaAndBiosDataOnly) {
  auto m = NewMachine();
  std::uint8_t* arena = m->block().arena;
  std::uint8_t* bios = m->block().bios_data;
  struct Case {
    pc::FarPtr p;
    std::size_t size;
    std::uint8_t* expected;
  };
  // An address is segment * 16 + offset, and the arena covers 0x10000 to 0x1FFFF. 1FFF:000F is
  // thus its last byte, good for size 1 but not 2, and 0FFF:000F is the byte just below it.
  // 0000:041E and 0040:001E name the same BIOS byte.
  const Case cases[] = {
      {{0x1000, 0x0000}, 241, arena},
      {{0x1001, 0x0000}, 1, arena + 16},
      {{0x1000, 0x0010}, 1, arena + 16},  // the same byte by another segment
      {{0x1FFF, 0x000F}, 1, arena + 0xFFFF},
      {{0x1FFF, 0x000F}, 2, nullptr},      // runs past the arena
      {{0x2000, 0x0000}, 1, nullptr},
      {{0x0FFF, 0x000F}, 1, nullptr},
      {{0x0040, 0x0017}, 2, bios + 0x17},
      {{0x0000, 0x041E}, 32, bios + 0x1E},
      {{0x0040, 0x00FF}, 2, nullptr},
      {{0xA000, 0x0000}, 1, nullptr},
      {{0xFFFF, 0xFFFF}, 1, nullptr},
  };
  for (const auto& c : cases)
    EXPECT_EQ(m->Resolve(c.p, c.size), c.expected) << std::hex << c.p.segment << ":" << c.p.offset;
}

TEST(Machine, ArenaHandsOutZeroedParagraphs) {
  auto m = NewMachine();
  // A dirty byte at the start proves that allocation clears the memory it hands out.
  m->block().arena[0] = 0xEE;
  const pc::FarPtr a = m->ArenaAllocate(241);
  const pc::FarPtr b = m->ArenaAllocate(10);
  EXPECT_EQ(a, (pc::FarPtr{pc::kArenaSegment, 0}));
  EXPECT_EQ(b, (pc::FarPtr{pc::kArenaSegment + 16, 0}));  // 241 bytes rounded up to 256
  EXPECT_EQ(m->Resolve(a, 1)[0], 0);
  // Refused requests must use up nothing: the request after them takes exactly what remains behind
  // the 256 and 16 bytes already given, and then not even one byte is left.
  EXPECT_TRUE(m->ArenaAllocate(pc::kArenaSize).IsNull());
  EXPECT_TRUE(m->ArenaAllocate(0).IsNull());
  EXPECT_FALSE(m->ArenaAllocate(pc::kArenaSize - 256 - 16).IsNull());
  EXPECT_TRUE(m->ArenaAllocate(1).IsNull());
}

// Bios9 and Hook9 are empty because only their addresses are compared.
void Bios9() {}
void Hook9() {}
int unhooked = 0;
void CountUnhook() { ++unhooked; }

TEST(Interrupts, HandlerVectorsStartWithTheBiosAndReturnToIt) {
  pc::SetBiosHandler(9, &Bios9);
  EXPECT_EQ(pc::GetIntVec(9), &Bios9);
  // The BIOS handler is saved under 0x81 before vector 9 is replaced, the order a chaining handler
  // relies on.
  pc::SetIntVec(0x81, pc::GetIntVec(9));
  pc::SetIntVec(9, &Hook9);
  EXPECT_EQ(pc::GetIntVec(9), &Hook9);
  EXPECT_EQ(pc::GetIntVec(0x81), &Bios9);
  pc::AtUnhook(&CountUnhook);
  pc::AtUnhook(&CountUnhook);  // registered once
  pc::RestoreHooks();
  EXPECT_EQ(pc::GetIntVec(9), &Bios9);
  // Vector 0x81 was given no BIOS handler, so restoring it means null, while 9 falls back to
  // Bios9.
  EXPECT_EQ(pc::GetIntVec(0x81), nullptr);
  EXPECT_EQ(unhooked, 1);
}

}  // namespace
