#pragma once

#include "platform/Status.h"

#include <zip.h>

namespace glyvant {

// libzip, loaded when an archive is first written rather than linked: it
// brings libcrypto, libbz2 and more, which every start of the command would
// otherwise pay for. The header is included for its types only; every call
// goes through the pointers below, filled from the loaded library.
class LibZip {
public:
    static constexpr const char* kLibraryName = "libzip.so.4";

    // Loads the named library and binds every function; loaded() says why
    // it could not be used, and then no pointer may be called.
    explicit LibZip(const char* libraryName);
    ~LibZip();
    LibZip(const LibZip&) = delete;
    LibZip& operator=(const LibZip&) = delete;

    // The program's copy, loaded on first use from any thread.
    static const LibZip& Shared();

    const Status& loaded() const { return m_loaded; }

    decltype(&::zip_close) zip_close = nullptr;
    decltype(&::zip_delete) zip_delete = nullptr;
    decltype(&::zip_discard) zip_discard = nullptr;
    decltype(&::zip_error_fini) zip_error_fini = nullptr;
    decltype(&::zip_error_init) zip_error_init = nullptr;
    decltype(&::zip_error_init_with_code) zip_error_init_with_code = nullptr;
    decltype(&::zip_error_set) zip_error_set = nullptr;
    decltype(&::zip_error_strerror) zip_error_strerror = nullptr;
    decltype(&::zip_error_to_data) zip_error_to_data = nullptr;
    decltype(&::zip_file_add) zip_file_add = nullptr;
    decltype(&::zip_file_attributes_init) zip_file_attributes_init = nullptr;
    decltype(&::zip_file_set_external_attributes) zip_file_set_external_attributes = nullptr;
    decltype(&::zip_open_from_source) zip_open_from_source = nullptr;
    decltype(&::zip_set_file_compression) zip_set_file_compression = nullptr;
    decltype(&::zip_source_free) zip_source_free = nullptr;
    decltype(&::zip_source_function) zip_source_function = nullptr;
    decltype(&::zip_source_function_create) zip_source_function_create = nullptr;
    decltype(&::zip_source_make_command_bitmap) zip_source_make_command_bitmap = nullptr;
    decltype(&::zip_source_seek_compute_offset) zip_source_seek_compute_offset = nullptr;
    decltype(&::zip_stat_init) zip_stat_init = nullptr;
    decltype(&::zip_strerror) zip_strerror = nullptr;

private:
    void* m_handle = nullptr;
    Status m_loaded = Status::Ok();
};

} // namespace glyvant
