// The image file: loaded whole or not at all, rewritten atomically.
#include "sim/image_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "sim/factory_image.h"
#include "tests/test_temp.h"

namespace {

namespace fs = std::filesystem;

struct ImageFile : ::testing::Test {
  fs::path dir;
  void SetUp() override {
    dir = MakeTestDirectory("vantic-sim-image");
    ASSERT_FALSE(dir.empty());
  }
  void TearDown() override { fs::remove_all(dir); }
  int FilesIn(const fs::path& d) {
    int n = 0;
    for (auto& e : fs::directory_iterator(d)) n += e.is_regular_file() ? 1 : 0;
    return n;
  }
};

TEST_F(ImageFile, SaveThenLoad) {
  SimImage image = SimUnprogrammedImage({});
  image[300] = 0x5A;
  std::string path = (dir / "pager.img").string();
  std::string error;
  ASSERT_TRUE(SimSaveImage(path, image, &error)) << error;
  EXPECT_EQ(fs::file_size(path), 768u);
  SimImage back{};
  bool missing = true;
  ASSERT_TRUE(SimLoadImage(path, &back, &missing, &error)) << error;
  EXPECT_FALSE(missing);
  EXPECT_EQ(back, image);
}

TEST_F(ImageFile, RewriteReplacesTheFileAndLeavesNoTemporary) {
  std::string path = (dir / "pager.img").string();
  std::string error;
  SimImage a = SimUnprogrammedImage({});
  SimImage b = a;
  b[0] = 0x11;
  ASSERT_TRUE(SimSaveImage(path, a, &error));
  struct stat st1, st2;
  stat(path.c_str(), &st1);
  ASSERT_TRUE(SimSaveImage(path, b, &error));
  stat(path.c_str(), &st2);
  EXPECT_NE(st1.st_ino, st2.st_ino) << "a new file was renamed over the old one";
  EXPECT_EQ(FilesIn(dir), 1);
  SimImage back{};
  bool missing;
  ASSERT_TRUE(SimLoadImage(path, &back, &missing, &error));
  EXPECT_EQ(back[0], 0x11);
}

TEST_F(ImageFile, FailedRewriteLeavesNothingBehind) {
  // The target is a directory that is not empty: the rename fails after the data was written.
  fs::path target = dir / "busy";
  fs::create_directory(target);
  std::ofstream(target / "keep") << "x";
  std::string error;
  EXPECT_FALSE(SimSaveImage(target.string(), SimUnprogrammedImage({}), &error));
  EXPECT_NE(error.find("rename"), std::string::npos) << error;
  EXPECT_EQ(FilesIn(dir), 0) << "the temporary file is gone";
  EXPECT_TRUE(fs::exists(target / "keep"));
}

TEST_F(ImageFile, SaveIntoAMissingDirectoryFails) {
  std::string error;
  EXPECT_FALSE(SimSaveImage((dir / "no" / "pager.img").string(), SimUnprogrammedImage({}), &error));
  EXPECT_FALSE(error.empty());
}

TEST_F(ImageFile, LoadRefusesMissingAndWrongSizedFiles) {
  SimImage image{};
  bool missing = false;
  std::string error;
  EXPECT_FALSE(SimLoadImage((dir / "none").string(), &image, &missing, &error));
  EXPECT_TRUE(missing);
  for (size_t size : {0, 767, 769}) {
    std::string path = (dir / "short").string();
    std::ofstream(path, std::ios::binary) << std::string(size, 'x');
    EXPECT_FALSE(SimLoadImage(path, &image, &missing, &error)) << size;
    EXPECT_FALSE(missing);
  }
}

TEST(FactoryImage, UnprogrammedImageLayout) {
  SimConfig c;
  c.type = 36;
  c.serial = "SN42";
  SimImage image = SimUnprogrammedImage(c);
  EXPECT_EQ(image[0], 0x80);
  EXPECT_EQ(image[1], 36);
  EXPECT_EQ(std::string(image.begin() + 2, image.begin() + 8), ")&)ED0");
  EXPECT_EQ(std::string(image.begin() + 93, image.begin() + 103), "SN42      ");
  for (int slot = 0; slot < 4; ++slot) {
    EXPECT_EQ(image[24 + 3 * slot], 0x00);
    EXPECT_EQ(image[26 + 3 * slot], 0xF0);
  }
  EXPECT_EQ(image[134], 0xE9);
  EXPECT_EQ(image[767], '9');
  EXPECT_EQ(std::string(image.begin() + 83, image.begin() + 93), SimScrambledPassword(""));
  c.type = 35;
  SimImage korean = SimUnprogrammedImage(c);
  EXPECT_EQ(korean[0], 0x00);
  EXPECT_EQ(std::string(korean.begin() + 2, korean.begin() + 8), ")&)YC0");
}

TEST(FactoryImage, PasswordIsStoredScrambledAndDemanded) {
  SimImage image = SimUnprogrammedImage({});
  SimPutPassword(&image, "abc");
  EXPECT_EQ(std::string(image.begin() + 83, image.begin() + 93), SimScrambledPassword("ABC"));
  EXPECT_NE(SimScrambledPassword("ABC"), "ABC       ");
  EXPECT_EQ(image[114] & 3, 3);
}

}  // namespace
