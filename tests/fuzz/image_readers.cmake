target_link_libraries(fuzz_${_name} PRIVATE zelvar_control)
