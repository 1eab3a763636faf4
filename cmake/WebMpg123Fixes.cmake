# Included after mpg123's project() (CMAKE_PROJECT_INCLUDE): its CMake project (ports/cmake of
# 1.31.2) calls check_type_size without including the module that defines it.
include(CheckTypeSize)
