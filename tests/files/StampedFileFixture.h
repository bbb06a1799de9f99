// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2009-2026 Equipe Kestrovan de Ensino <contato@kestrovan.com.br>

#pragma once
// A fresh folder per test for the stamped file tests, removed afterwards,
// and a fixed date of saving.

#include "UArquivo.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

namespace ombrix::testing_support {

namespace fs = std::filesystem;

// The date the tests save with, and the stamp it makes.
inline constexpr const char* kDate = "24/12/2010";
inline const std::string kStamp = std::string("Kestrovan\r\nOMBRIX\r\nVersion 1.0\r\n") + kDate + "\r\n\r\n";

class StampedFileTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::random_device seed;
        const fs::path base = fs::temp_directory_path();
        for (int attempt = 0; attempt < 100 && dir_.empty(); ++attempt) {
            const fs::path candidate = base / ("ombrix-files-" + std::to_string(seed()));
            if (fs::create_directory(candidate))
                dir_ = candidate;
        }
        ASSERT_FALSE(dir_.empty());
    }
    void TearDown() override
    {
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }

    std::string path(const std::string& name) const { return (dir_ / name).string(); }

    static void write(const std::string& p, const std::string& bytes)
    {
        std::ofstream(p, std::ios::binary) << bytes;
    }
    static std::string read(const std::string& p)
    {
        std::ifstream in(p, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    // Names in the folder other than the ones the test made.
    std::vector<std::string> entries(const fs::path& folder) const
    {
        std::vector<std::string> names;
        for (const auto& e : fs::directory_iterator(folder))
            names.push_back(e.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }

    fs::path dir_;
};


} // namespace ombrix::testing_support
