# Boost, header-only: the cross compiler sees a folder holding only a link to
# the system's boost headers, never the whole system include folder.
add_library(kve_boost INTERFACE)
target_include_directories(kve_boost SYSTEM INTERFACE "${KVE_DEPS_DIR}/include")

include(${CMAKE_CURRENT_LIST_DIR}/LateBinding.cmake)

# OpenSSL 3.0, built for mingw by scripts/setup. Its sockets and certificate
# stores are bound late: a run that starts no crypto never loads them.
add_library(kve_crypto STATIC IMPORTED GLOBAL)
set_target_properties(kve_crypto PROPERTIES
    IMPORTED_LOCATION "${KVE_OPENSSL_DIR}/lib/libcrypto.a"
    INTERFACE_INCLUDE_DIRECTORIES "${KVE_OPENSSL_DIR}/include"
    INTERFACE_LINK_LIBRARIES "kve_late_ws2_32;kve_late_crypt32;ws2_32;crypt32;user32;advapi32")
add_library(kve_ssl STATIC IMPORTED GLOBAL)
set_target_properties(kve_ssl PROPERTIES
    IMPORTED_LOCATION "${KVE_OPENSSL_DIR}/lib/libssl.a"
    INTERFACE_LINK_LIBRARIES kve_crypto)

find_library(KVE_ZLIB NAMES z zlib REQUIRED)
find_path(KVE_ZLIB_INCLUDE zlib.h REQUIRED)
add_library(kve_zlib INTERFACE)
target_link_libraries(kve_zlib INTERFACE "${KVE_ZLIB}")
target_include_directories(kve_zlib SYSTEM INTERFACE "${KVE_ZLIB_INCLUDE}")

# The C++ runtime is shared so that exceptions and RTTI cross DLL boundaries;
# these DLLs go beside every program.
set(KVE_RUNTIME_DLLS "")
foreach(dll libstdc++-6.dll libgcc_s_dw2-1.dll libwinpthread-1.dll zlib1.dll)
    execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=${dll}
                    OUTPUT_VARIABLE path OUTPUT_STRIP_TRAILING_WHITESPACE)
    if(NOT IS_ABSOLUTE "${path}" OR NOT EXISTS "${path}")
        file(GLOB path "/usr/i686-w64-mingw32/lib/${dll}" "/usr/lib/gcc/i686-w64-mingw32/*-posix/${dll}")
        list(GET path 0 path)
    endif()
    if(NOT EXISTS "${path}")
        message(FATAL_ERROR "runtime DLL ${dll} not found")
    endif()
    list(APPEND KVE_RUNTIME_DLLS "${path}")
    file(COPY "${path}" DESTINATION "${CMAKE_RUNTIME_OUTPUT_DIRECTORY}")
endforeach()
