"""Screenshots of every place and congratulation."""
