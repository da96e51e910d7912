#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

namespace glyvant {

// Random access to the bytes of one font: a file read with pread, or a buffer
// (fuzzing, tests). Reads never fail loudly; a short read returns fewer bytes.
class FontSource {
public:
    virtual ~FontSource() = default;
    virtual std::uint64_t size() const = 0;
    // Copies up to out.size() bytes from offset into out; returns the count copied.
    virtual std::size_t readAt(std::uint64_t offset, std::span<std::uint8_t> out) = 0;
};

class FileFontSource final : public FontSource {
public:
    // Opens read-only; isOpen() tells whether that worked.
    explicit FileFontSource(const std::string& path);
    // Takes over a descriptor already open for reading (closed here).
    explicit FileFontSource(int fd);
    ~FileFontSource() override;
    FileFontSource(const FileFontSource&) = delete;
    FileFontSource& operator=(const FileFontSource&) = delete;

    bool isOpen() const { return m_fd >= 0; }
    std::uint64_t size() const override { return m_size; }
    std::size_t readAt(std::uint64_t offset, std::span<std::uint8_t> out) override;

private:
    void Adopt(); // keeps m_fd only for a regular file, and learns its size
    int m_fd = -1;
    std::uint64_t m_size = 0;
};

class MemoryFontSource final : public FontSource {
public:
    explicit MemoryFontSource(std::span<const std::uint8_t> data) : m_data(data) {}
    std::uint64_t size() const override { return m_data.size(); }
    std::size_t readAt(std::uint64_t offset, std::span<std::uint8_t> out) override;

private:
    std::span<const std::uint8_t> m_data;
};

} // namespace glyvant
