target_link_libraries(fuzz_${_name} PRIVATE platform_system)
