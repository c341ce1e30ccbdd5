# kx_instruction_set_kernels(<prefix>)
# Options for <prefix>Baseline.cpp, <prefix>V2.cpp, <prefix>V3.cpp and
# <prefix>V4.cpp of the current folder: loops for the vectoriser (`omp simd`
# without the OpenMP run time, sqrt without errno), no contraction into fused
# multiply-adds (so that every level gives the same bits), and on x86-64 with
# GCC each file built for its level (foundation/InstructionSets.h).
function(kx_instruction_set_kernels prefix)
  set(common -fopenmp-simd -fno-math-errno -ffp-contract=off)
  set(x86 OFF)
  if(CMAKE_SYSTEM_PROCESSOR MATCHES "x86_64|AMD64" AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    set(x86 ON)
  endif()
  foreach(level Baseline V2 V3 V4)
    set(options ${common})
    if(x86 AND level STREQUAL "V2")
      list(APPEND options -march=x86-64-v2)
    elseif(x86 AND level STREQUAL "V3")
      list(APPEND options -march=x86-64-v3)
    elseif(x86 AND level STREQUAL "V4")
      # Whole 512-bit registers: the lanes come in blocks of 16.
      list(APPEND options -march=x86-64-v4 -mprefer-vector-width=512)
    endif()
    set_source_files_properties(${prefix}${level}.cpp PROPERTIES COMPILE_OPTIONS "${options}")
  endforeach()
endfunction()
