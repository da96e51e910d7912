/*
 * Opens a shared library by name and fills each public function pointer from it by symbol name,
 * keeping the first failure as the Status that loaded() returns. A failed load or bind leaves no
 * open handle, so only a fully bound object holds one, and the destructor closes it. Shared()
 * builds one object on the fixed library name and hands that same object to every caller.
 */
#include "operations/LibZip.h"

#include <dlfcn.h>

#include <string>

namespace glyvant {

namespace {

// Points slot at the library's function of that name; false when it lacks
// it, with dlerror()'s account in problem.
template <typename Function>
bool Bind(void* handle, const char* name, Function& slot, std::string& problem)
{
    // Clears any earlier error first, so the dlerror() after a failed lookup reports this lookup
    // and not a stale one.
    dlerror();
    void* symbol = dlsym(handle, name);
    if (symbol == nullptr) {
        const char* error = dlerror();
        // A symbol found with a null value leaves dlerror() empty; the message then names the
        // function instead.
        problem = error != nullptr ? error : std::string(name) + " is null";
        return false;
    }
    slot = reinterpret_cast<Function>(symbol);
    return true;
}

} // namespace

LibZip::LibZip(const char* libraryName)
{
    // RTLD_NOW resolves all of the library's references at load, so a broken library fails here
    // rather than at a later call; RTLD_LOCAL keeps its symbols from resolving references of
    // libraries loaded later.
    m_handle = dlopen(libraryName, RTLD_NOW | RTLD_LOCAL);
    if (m_handle == nullptr) {
        const char* error = dlerror();
        m_loaded = Status::Error(std::string("cannot load ") + libraryName + ": "
                                 + (error != nullptr ? error : "unknown error"));
        return;
    }
    std::string problem;
    // The && chain stops at the first function missing, so problem names only that one and the
    // later pointers stay null.
    const bool bound = Bind(m_handle, "zip_close", zip_close, problem)
        && Bind(m_handle, "zip_delete", zip_delete, problem)
        && Bind(m_handle, "zip_discard", zip_discard, problem)
        && Bind(m_handle, "zip_error_fini", zip_error_fini, problem)
        && Bind(m_handle, "zip_error_init", zip_error_init, problem)
        && Bind(m_handle, "zip_error_init_with_code", zip_error_init_with_code, problem)
        && Bind(m_handle, "zip_error_set", zip_error_set, problem)
        && Bind(m_handle, "zip_error_strerror", zip_error_strerror, problem)
        && Bind(m_handle, "zip_error_to_data", zip_error_to_data, problem)
        && Bind(m_handle, "zip_file_add", zip_file_add, problem)
        && Bind(m_handle, "zip_file_attributes_init", zip_file_attributes_init, problem)
        && Bind(m_handle, "zip_file_set_external_attributes", zip_file_set_external_attributes, problem)
        && Bind(m_handle, "zip_open_from_source", zip_open_from_source, problem)
        && Bind(m_handle, "zip_set_file_compression", zip_set_file_compression, problem)
        && Bind(m_handle, "zip_source_free", zip_source_free, problem)
        && Bind(m_handle, "zip_source_function", zip_source_function, problem)
        && Bind(m_handle, "zip_source_function_create", zip_source_function_create, problem)
        && Bind(m_handle, "zip_source_make_command_bitmap", zip_source_make_command_bitmap, problem)
        && Bind(m_handle, "zip_source_seek_compute_offset", zip_source_seek_compute_offset, problem)
        && Bind(m_handle, "zip_stat_init", zip_stat_init, problem)
        && Bind(m_handle, "zip_strerror", zip_strerror, problem);
    if (!bound) {
        m_loaded = Status::Error(std::string("cannot use ") + libraryName + ": " + problem);
        dlclose(m_handle);
        // Nulled so the destructor does not close the handle a second time.
        m_handle = nullptr;
    }
}

LibZip::~LibZip()
{
    if (m_handle != nullptr)
        dlclose(m_handle);
}

const LibZip& LibZip::Shared()
{
    // Built once, by whichever thread comes first; the others wait for it.
    static const LibZip shared(kLibraryName);
    return shared;
}

} // namespace glyvant
