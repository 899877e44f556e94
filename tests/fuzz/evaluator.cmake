target_link_libraries(fuzz_${_name} PRIVATE graph_plot)
